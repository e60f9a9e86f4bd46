#pragma once
// Dialog templates as C++ records. A template is a list of items in depth-
// first order: the dialog window's item first, every item followed by its
// children, each item saying how many direct children follow it. Positions
// and sizes are dialog units in the parent, origin bottom-left; the dialog
// window's size is the size of the area inside its frame.
//
// A template in a resource module is registered as type RT_DIALOG with
// RegisterResource(module, RT_DIALOG, id, &dialogTemplate, sizeof dialogTemplate);
// the records it points to must live for the rest of the run (static data).
//
//   static const DLGPRESPARAM kComboFont[] = {DLGPRESPARAM_STRING(PP_FONTNAMESIZE, "10.System Monospaced")};
//   static const DLGTITEM kItems[] = {
//       {WC_FRAME, 3000, "Quipsy", 17, 94, 400, 62, 0x14000A30, &kFrameData, sizeof kFrameData, nullptr, 0, 1},
//       {"FormClient", FID_CLIENT, "(Client area)", 15, 75, 0, 0, 0x80000001, nullptr, 0, nullptr, 0, 7},
//       {WC_COMBOBOX, 3001, "", 12, -115, 380, 160, 0x8003000A, nullptr, 0, kComboFont, 1, 0},
//       ...};
//   static const DLGTEMPLATE kDialog = {sizeof(DLGTEMPLATE), 850, DLGT_NOFOCUS, kItems, 9};
#include "platform/pm/pm.h"

struct DLGPRESPARAM {
  ULONG id;           // PP_*
  const void* value;  // the bytes of the value (a string with its NUL)
  ULONG cb;
};

// A string-valued presentation parameter (the NUL counted, as PM stores it).
#define DLGPRESPARAM_STRING(id, text) \
  DLGPRESPARAM { (id), (text), sizeof(text) }

struct DLGTITEM {
  PCSZ pszClassName;  // WC_* or a registered class name
  USHORT id;
  PCSZ pszText;       // may be null (no text)
  SHORT x;
  SHORT y;
  SHORT cx;
  SHORT cy;
  ULONG flStyle;
  const void* pCtlData;  // control data as the class takes it (FRAMECDATA, BTNCDATA, ...)
  ULONG cbCtlData;
  const DLGPRESPARAM* pPresParams;
  USHORT cPresParams;
  USHORT cChildren;  // direct children, which follow this item (each with its own)
};
using PDLGTITEM = DLGTITEM*;

constexpr USHORT DLGT_NOFOCUS = 0xFFFF;

struct DLGTEMPLATE {
  ULONG cbTemplate;    // sizeof(DLGTEMPLATE)
  USHORT codepage;     // 850
  USHORT iItemFocus;   // index of the item that gets the focus, DLGT_NOFOCUS for none
  const DLGTITEM* items;
  USHORT cItems;
};
