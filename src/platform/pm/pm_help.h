#pragma once
// The help manager: help instances, help tables and the help library.
#include "platform/pm/pm_types.h"

using HELPSUBTABLE = USHORT;  // pairs of window id and panel id, after a leading size
using PHELPSUBTABLE = HELPSUBTABLE*;
struct HELPTABLEENTRY {
  USHORT idAppWindow;
  PHELPSUBTABLE phstHelpSubTable;
  USHORT idExtPanel;
};
using HELPTABLE = HELPTABLEENTRY;
using PHELPTABLE = HELPTABLE*;

// phtHelpTable is either a table in memory or 0xFFFF0000 + the id of a help
// table resource of hmodHelpTableModule.
struct HELPINIT {
  ULONG cb;  // sizeof(HELPINIT)
  ULONG ulReturnCode;
  PSZ pszTutorialName;
  PHELPTABLE phtHelpTable;
  HMODULE hmodHelpTableModule;
  HMODULE hmodAccelActionBarModule;
  ULONG idAccelTable;
  ULONG idActionBar;
  PSZ pszHelpWindowTitle;
  ULONG fShowPanelId;
  PSZ pszHelpLibraryName;
};
using PHELPINIT = HELPINIT*;
constexpr ULONG CMIC_HIDE_PANEL_ID = 0x0000;
constexpr ULONG CMIC_SHOW_PANEL_ID = 0x0001;
constexpr ULONG CMIC_TOGGLE_PANEL_ID = 0x0002;

HWND WinCreateHelpInstance(HAB hab, PHELPINIT phinitHMInitStructure);
BOOL WinDestroyHelpInstance(HWND hwndHelpInstance);
BOOL WinAssociateHelpInstance(HWND hwndHelpInstance, HWND hwndApp);
HWND WinQueryHelpInstance(HWND hwndApp);
