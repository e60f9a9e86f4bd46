#pragma once
// The framework's client window class "FormClient": it paints its
// background in the dialog background colour and, with style bit
// kFormClientDialogKeys, gives a form the keyboard interface of a dialog
// (mnemonics, Tab and arrow navigation, Enter for the default button): the
// window system's WinProcessDlgKey with a form's rules.
#include "platform/pm/pm.h"

inline constexpr const char* kFormClientClass = "FormClient";
inline constexpr ULONG kFormClientDialogKeys = 0x00000001;

MRESULT FormClientWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Registers "FormClient" with the anchor block; the window system's result.
ULONG RegisterFormClientClass(HAB hab);
