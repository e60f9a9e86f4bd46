#pragma once
// The system colours the looks draw controls in (the pixel look's own
// palette aside), each named for its part.
#include "platform/pm/pm.h"

namespace pmlook {

inline constexpr LONG kTextColour = SYSCLR_WINDOWTEXT;
inline constexpr LONG kDialogColour = SYSCLR_DIALOGBACKGROUND;
inline constexpr LONG kHiliteText = SYSCLR_HILITEFOREGROUND;
inline constexpr LONG kHiliteBack = SYSCLR_HILITEBACKGROUND;
inline constexpr LONG kDisabledText = SYSCLR_MENUDISABLEDTEXT;
inline constexpr LONG kFieldColour = SYSCLR_ENTRYFIELD;
inline constexpr LONG kButtonColour = SYSCLR_BUTTONMIDDLE;
inline constexpr LONG kDarkColour = SYSCLR_BUTTONDARK;
inline constexpr LONG kShaftColour = SYSCLR_SCROLLBAR;

inline constexpr LONG kMenuColour = SYSCLR_MENU;
inline constexpr LONG kMenuText = SYSCLR_MENUTEXT;
inline constexpr LONG kMenuHiliteBack = SYSCLR_MENUHILITEBGND;
inline constexpr LONG kMenuHiliteText = SYSCLR_MENUHILITE;

}  // namespace pmlook
