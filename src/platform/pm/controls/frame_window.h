#pragma once
// WC_FRAME: a frame window and its frame controls. The frame creates the
// controls its creation flags (FRAMECDATA) ask for as child windows with the
// FID_* identifiers, lays them out around FID_CLIENT through the look, hands
// WM_COMMAND to its client and turns SC_CLOSE into WM_CLOSE for the client.
#include "platform/pm/pm.h"

namespace pmcontrols {

// Frame window words beyond the window system's (QWL_USER, QWS_FLAGS,
// QWS_RESULT, the restore and minimise positions, QWL_HWNDFOCUSSAVE,
// QWL_DEFBUTTON): the frame's state pointer.
constexpr LONG kFrameStateWord = 0x48;
constexpr ULONG kFrameWindowWords = kFrameStateWord + sizeof(void*);

}  // namespace pmcontrols

// WM_TRACKFRAME: which edges follow the pointer.
constexpr ULONG TF_LEFT = 0x0001;
constexpr ULONG TF_TOP = 0x0002;
constexpr ULONG TF_RIGHT = 0x0004;
constexpr ULONG TF_BOTTOM = 0x0008;
constexpr ULONG TF_MOVE = 0x000F;

namespace pmcontrols {

// The creation flags of a frame as they stand (the frame controls that exist
// now, plus the border and behaviour flags it was created with).
ULONG FrameCreateFlags(HWND hwndFrame);

// The client is never sized below this by tracking or by a window manager
// (WM_QUERYTRACKINFO answers the frame that holds it); the least is one unit.
void SetFrameLeastClientSize(HWND hwndFrame, SIZEL client);

}  // namespace pmcontrols

// WM_CALCFRAMERECT in one call: with fClient TRUE, *prcl (a frame rectangle)
// becomes its client rectangle, otherwise the reverse.
BOOL WinCalcFrameRect(HWND hwndFrame, PRECTL prcl, BOOL fClient);
