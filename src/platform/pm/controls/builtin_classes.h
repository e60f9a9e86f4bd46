#pragma once
// The built-in window classes. They are registered from one table, once per
// process: WinInitialize does it through the hook this library installs, and
// the dialog manager and the message box make sure of it themselves.
#include "platform/pm/pm.h"

namespace pmcontrols {

// Registers every class of the table; safe to call more than once and from
// any thread. FALSE when a registration failed.
BOOL RegisterBuiltInClasses(HAB hab);

}  // namespace pmcontrols

// The class procedures.
MRESULT FrameWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT FrameControlWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT ButtonWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT StaticWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT EntryFieldWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT ListBoxWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT ComboBoxWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

namespace pmcontrols {

// The placeholder class of frame controls whose real class is not
// registered (title bar, system menu, min/max, menu, scroll bars).
extern const char kFrameControlClass[];

}  // namespace pmcontrols
