#pragma once
// The text cursor: one per message queue, owned by a window (normally the
// focus window), positioned in that window's coordinates. It is created
// hidden; it shows while it is shown, its window is visible and has the
// focus, and its position lies inside the clip rectangle and the window.
#include "platform/pm/pm_types.h"

constexpr ULONG CURSOR_SOLID = 0x0000;
constexpr ULONG CURSOR_HALFTONE = 0x0001;
constexpr ULONG CURSOR_FRAME = 0x0002;
constexpr ULONG CURSOR_FLASH = 0x0004;
// Moves the queue's cursor to (x, y) of hwnd; the other arguments are ignored.
constexpr ULONG CURSOR_SETPOS = 0x8000;

struct CURSORINFO {
  HWND hwnd;
  LONG x;
  LONG y;
  LONG cx;
  LONG cy;
  ULONG fs;
  RECTL rclClip;  // window coordinates
};
using PCURSORINFO = CURSORINFO*;

// Replaces the queue's cursor with a new, hidden one (unless CURSOR_SETPOS).
// cx or cy 0: the nominal border width or height. prclClip null: the window.
BOOL WinCreateCursor(HWND hwnd, LONG x, LONG y, LONG cx, LONG cy, ULONG fs, PRECTL prclClip);
// Fails when the queue's cursor is not hwnd's.
BOOL WinShowCursor(HWND hwnd, BOOL fShow);
BOOL WinDestroyCursor(HWND hwnd);
// The calling thread's cursor; FALSE when it has none.
BOOL WinQueryCursorInfo(HWND hwndDesktop, PCURSORINFO pcsri);
