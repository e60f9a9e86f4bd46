/*
 * Builds the main window's action bar as nested constant tables. Each pull-down has an item array
 * wrapped by MenuTemplate, and the parent's item points at the result, so the tables run from the
 * innermost menus up to the bar and a submenu must be defined before the item that names it. Item
 * ids are shared with the accelerator table and the help subtable, so renumbering an item means
 * changing those too.
 */
#include "internal/main_menu.h"

#include "platform/pm/pm.h"

namespace quipsy {
namespace {

constexpr USHORT kText = MIS_TEXT;
constexpr USHORT kSub = MIS_TEXT | MIS_SUBMENU;

// The text after the tab is only a label. Ctrl-O works because the accelerator table maps the key
// to 1001, so label and table must change together.
constexpr MENUTEMPLATEITEM kFileItems[] = {
    {1001, "~Open...\tCtrl-O", kText, 0, nullptr},
};
constexpr MENUTEMPLATE kFile = MenuTemplate(kFileItems);

constexpr MENUTEMPLATEITEM kReverseItems[] = {
    {1102, "~All", kText, 0, nullptr},
    {1103, "Alpha ~Only", kText, 0, nullptr},
    {1104, "~Letters", kText, 0, nullptr},
    {1105, "~Words", kText, 0, nullptr},
};
constexpr MENUTEMPLATE kReverse = MenuTemplate(kReverseItems);

// A submenu's own id comes just before those of its items: 1106 opens 1107 to 1109, and all four
// share help panel 1302.
constexpr MENUTEMPLATEITEM kJumbleItems[] = {
    {1107, "~All", kText, 0, nullptr},
    {1108, "~Letters", kText, 0, nullptr},
    {1109, "~Words", kText, 0, nullptr},
};
constexpr MENUTEMPLATE kJumble = MenuTemplate(kJumbleItems);

constexpr MENUTEMPLATEITEM kCaseItems[] = {
    {1111, "~Lower", kText, 0, nullptr},
    {1112, "~Upper", kText, 0, nullptr},
    {1113, "~Swap", kText, 0, nullptr},
    {1114, "~Capitalise", kText, 0, nullptr},
    {1115, "~BiFF", kText, 0, nullptr},
};
constexpr MENUTEMPLATE kCase = MenuTemplate(kCaseItems);

constexpr MENUTEMPLATEITEM kJustifyItems[] = {
    {1117, "~Left\tCtrl-L", kText, 0, nullptr},
    {1118, "~Centre\tCtrl-C", kText, 0, nullptr},
    {1119, "~Right\tCtrl-R", kText, 0, nullptr},
};
constexpr MENUTEMPLATE kJustify = MenuTemplate(kJustifyItems);

constexpr MENUTEMPLATEITEM kTranslateItems[] = {
    {1121, "~Greek\tCtrl-G", kText, 0, nullptr},
    {1122, "~k00l dud3", kText, 0, nullptr},
    {1123, "~LetterArt\tCtrl-A", kText, 0, nullptr},
    {1124, "~Spell It", kText, 0, nullptr},
};
constexpr MENUTEMPLATE kTranslate = MenuTemplate(kTranslateItems);

// Texts are code page 850 bytes. The hex escape ends at the dollar sign; a hex digit placed right
// after it would be read as part of the escape.
constexpr MENUTEMPLATEITEM kEffectsItems[] = {
    {1101, "~Reverse", kSub, 0, &kReverse},
    {1106, "~Jumble", kSub, 0, &kJumble},
    {1110, "~Case", kSub, 0, &kCase},
    {1116, "~Justify", kSub, 0, &kJustify},
    {1120, "~Translate", kSub, 0, &kTranslate},
    {65535, nullptr, MIS_SEPARATOR, MIA_DISABLED, nullptr},
    {1125, "No ~Spaces", kText, 0, nullptr},
    {1126, "No ~Vowels", kText, 0, nullptr},
    {1127, "~!*\x9C$%^!", kText, 0, nullptr},  // 0x9C: the pound sign in code page 850
    {1128, "~WideScreen\tCtrl-W", kText, 0, nullptr},
    {1129, "~Local echo\tCtrl-E", kText, 0, nullptr},
    {1130, "Line ~Noise\tCtrl-N", kText, 0, nullptr},
};
constexpr MENUTEMPLATE kEffects = MenuTemplate(kEffectsItems);

// MIS_SYSCOMMAND items arrive as WM_SYSCOMMAND with an SC_ value, the others as WM_COMMAND with
// their id.
constexpr MENUTEMPLATEITEM kHelpItems[] = {
    {1901, "Help ~contents", kText, 0, nullptr},
    {SC_HELPINDEX, "Help ~index", MIS_SYSCOMMAND, 0, nullptr},
    {1902, "~Using help", kText, 0, nullptr},
    {SC_HELPEXTENDED, "~Extended help", MIS_SYSCOMMAND, 0, nullptr},
    {SC_HELPKEYS, "~Keys help", MIS_SYSCOMMAND, 0, nullptr},
    {65535, nullptr, MIS_SEPARATOR, MIA_DISABLED, nullptr},
    {1903, "~Product Information...", kText, 0, nullptr},
};
constexpr MENUTEMPLATE kHelp = MenuTemplate(kHelpItems);

constexpr MENUTEMPLATEITEM kBarItems[] = {
    {1000, "~File", kSub, 0, &kFile},
    {1100, "~Effects", kSub, 0, &kEffects},
    {1900, "~Help", kSub, 0, &kHelp},
};

}  // namespace

const MENUTEMPLATE kMainMenu = MenuTemplate(kBarItems);

}  // namespace quipsy
