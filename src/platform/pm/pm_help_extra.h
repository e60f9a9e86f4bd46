#pragma once
// Help-manager records and values beyond the public help header: the layout
// of help tables stored as resources, the error codes the help manager
// reports (HM_ERROR, and the reply of its display messages) and the context
// values of HM_HELPSUBITEM_NOT_FOUND.
#include "platform/pm/pm_help.h"

// A help table resource (RT_HELPTABLE): a run of these records, ended by one
// whose window id is 0 or by the end of the resource. idSubTable names an
// RT_HELPSUBTABLE resource of the same module (0: the window has none).
struct HELPTABLERESENTRY {
  USHORT idAppWindow;
  USHORT idSubTable;
  USHORT idExtPanel;
};
static_assert(sizeof(HELPTABLERESENTRY) == 6);

// A help subtable, as a resource and in memory (HELPSUBTABLE): 16-bit words.
// The first is the number of words in each entry (2 or more); then come the
// entries, an item id (control, menu item) and its panel first; an entry with
// item id 0, or the end of the resource, ends the table.
constexpr USHORT HELPSUBTABLE_WORDS_PER_ENTRY = 2;

// The help table field of HELPINIT and the first parameter of
// HM_LOAD_HELP_TABLE name a resource this way.
constexpr ULONG HelpTableResourceId(USHORT id) { return 0xFFFF0000u | id; }

// Error codes. 0 is success.
constexpr ULONG HMERR_NO_FRAME_WND_IN_CHAIN = 0x00001001;
constexpr ULONG HMERR_INVALID_ASSOC_APP_WND = 0x00001002;
constexpr ULONG HMERR_INVALID_HELP_INSTANCE_HDL = 0x00001006;
constexpr ULONG HMERR_HELPTABLE_UNDEFINE = 0x00001009;
constexpr ULONG HMERR_HELPITEM_NOT_FOUND = 0x0000100B;
constexpr ULONG HMERR_HELPSUBITEM_NOT_FOUND = 0x0000100D;
constexpr ULONG HMERR_INDEX_NOT_FOUND = 0x00002001;
constexpr ULONG HMERR_CONTENT_NOT_FOUND = 0x00002002;
constexpr ULONG HMERR_OPEN_LIB_FILE = 0x00002003;
constexpr ULONG HMERR_NO_MEMORY = 0x00002007;
constexpr ULONG HMERR_PANEL_NOT_FOUND = 0x00002010;
constexpr ULONG HMERR_LOAD_DLL = 0x00002014;

// First parameter of HM_HELPSUBITEM_NOT_FOUND: where help was asked for. The
// second parameter holds the window id (low) and the item id (high).
constexpr ULONG HLPM_FRAME = 0xFFFFFFFFu;
constexpr ULONG HLPM_WINDOW = 0xFFFFFFFEu;
constexpr ULONG HLPM_MENU = 0xFFFFFFFDu;
