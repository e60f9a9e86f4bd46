/*
 * Builds a three-level menu tree at compile time and hands its root to the resource table, so
 * tests can load it by module and id or read the same arrays for expected values. Leaf item arrays
 * come first, then the templates wrapping them, then the parent items pointing at those templates,
 * up to the bar. Register must run before the menu is loaded by id; code using the templates
 * directly doesn't need it.
 */
#pragma once
// A menu shaped like the main window's action bar: File, Effects (five
// cascaded submenus, a disabled separator, six items) and Help (system
// commands among ordinary ones), registered as menu resource 3000 of a test
// module.
#include "platform/base/resource_module.h"
#include "platform/pm/pm.h"
#include "platform/pm/pm_menu_template.h"

namespace menu3000 {

constexpr HMODULE kModule = 0x7E57;
constexpr ULONG kId = 3000;

// With the tilde and the tab counted, this text is 8 + 1 + 6 = 15 characters, the length the tests
// expect.
constexpr MENUTEMPLATEITEM kFile[] = {{1001, "~Open...\tCtrl-O", MIS_TEXT, 0, nullptr}};
// Ids run depth first: 1101 is the parent entry in kEffects, 1102 to 1105 are its children, and
// 1106 is the next parent. Tests name these ids directly, so renumbering breaks them.
constexpr MENUTEMPLATEITEM kReverse[] = {{1102, "~All", MIS_TEXT, 0, nullptr},
                                         {1103, "Alpha ~Only", MIS_TEXT, 0, nullptr},
                                         {1104, "~Letters", MIS_TEXT, 0, nullptr},
                                         {1105, "~Words", MIS_TEXT, 0, nullptr}};
constexpr MENUTEMPLATEITEM kJumble[] = {{1107, "~All", MIS_TEXT, 0, nullptr},
                                        {1108, "~Letters", MIS_TEXT, 0, nullptr},
                                        {1109, "~Words", MIS_TEXT, 0, nullptr}};
constexpr MENUTEMPLATEITEM kCase[] = {{1111, "~Lower", MIS_TEXT, 0, nullptr},
                                      {1112, "~Upper", MIS_TEXT, 0, nullptr},
                                      {1113, "~Swap", MIS_TEXT, 0, nullptr},
                                      {1114, "~Capitalise", MIS_TEXT, 0, nullptr},
                                      {1115, "~BiFF", MIS_TEXT, 0, nullptr}};
constexpr MENUTEMPLATEITEM kJustify[] = {{1117, "~Left\tCtrl-L", MIS_TEXT, 0, nullptr},
                                         {1118, "~Centre\tCtrl-C", MIS_TEXT, 0, nullptr},
                                         {1119, "~Right\tCtrl-R", MIS_TEXT, 0, nullptr}};
constexpr MENUTEMPLATEITEM kTranslate[] = {{1121, "~Greek\tCtrl-G", MIS_TEXT, 0, nullptr},
                                           {1122, "~k00l dud3", MIS_TEXT, 0, nullptr},
                                           {1123, "~LetterArt\tCtrl-A", MIS_TEXT, 0, nullptr},
                                           {1124, "~Spell It", MIS_TEXT, 0, nullptr}};
// The parent items store the addresses of these templates, so they need static storage and must be
// defined before kEffects.
constexpr MENUTEMPLATE kReverseMenu = MenuTemplate(kReverse);
constexpr MENUTEMPLATE kJumbleMenu = MenuTemplate(kJumble);
constexpr MENUTEMPLATE kCaseMenu = MenuTemplate(kCase);
constexpr MENUTEMPLATE kJustifyMenu = MenuTemplate(kJustify);
constexpr MENUTEMPLATE kTranslateMenu = MenuTemplate(kTranslate);
// Twelve entries, of which eleven are selectable because the separator is skipped. The cascades
// hold 4 + 3 + 5 + 3 + 4 = 19 commands, and six more sit directly here. In item 1127 the hex
// escape ends at the dollar sign, making one byte and a text of 8 characters.
constexpr MENUTEMPLATEITEM kEffects[] = {
    {1101, "~Reverse", MIS_TEXT | MIS_SUBMENU, 0, &kReverseMenu},
    {1106, "~Jumble", MIS_TEXT | MIS_SUBMENU, 0, &kJumbleMenu},
    {1110, "~Case", MIS_TEXT | MIS_SUBMENU, 0, &kCaseMenu},
    {1116, "~Justify", MIS_TEXT | MIS_SUBMENU, 0, &kJustifyMenu},
    {1120, "~Translate", MIS_TEXT | MIS_SUBMENU, 0, &kTranslateMenu},
    {65535, nullptr, MIS_SEPARATOR, MIA_DISABLED, nullptr},
    {1125, "No ~Spaces", MIS_TEXT, 0, nullptr},
    {1126, "No ~Vowels", MIS_TEXT, 0, nullptr},
    {1127, "~!*\x9C$%^!", MIS_TEXT, 0, nullptr},
    {1128, "~WideScreen\tCtrl-W", MIS_TEXT, 0, nullptr},
    {1129, "~Local echo\tCtrl-E", MIS_TEXT, 0, nullptr},
    {1130, "Line ~Noise\tCtrl-N", MIS_TEXT, 0, nullptr}};
// The MIS_SYSCOMMAND entries arrive as WM_SYSCOMMAND, the other commands as WM_COMMAND. The
// separator stands just before the last item, so moving up from 1903 has to step over it.
constexpr MENUTEMPLATEITEM kHelp[] = {{1901, "Help ~contents", MIS_TEXT, 0, nullptr},
                                      {SC_HELPINDEX, "Help ~index", MIS_SYSCOMMAND, 0, nullptr},
                                      {1902, "~Using help", MIS_TEXT, 0, nullptr},
                                      {SC_HELPEXTENDED, "~Extended help", MIS_SYSCOMMAND, 0, nullptr},
                                      {SC_HELPKEYS, "~Keys help", MIS_SYSCOMMAND, 0, nullptr},
                                      {65535, nullptr, MIS_SEPARATOR, MIA_DISABLED, nullptr},
                                      {1903, "~Product Information...", MIS_TEXT, 0, nullptr}};
constexpr MENUTEMPLATE kFileMenu = MenuTemplate(kFile);
constexpr MENUTEMPLATE kEffectsMenu = MenuTemplate(kEffects);
constexpr MENUTEMPLATE kHelpMenu = MenuTemplate(kHelp);
// Tests index this array by bar position, 0 to 2, so its order matters.
constexpr MENUTEMPLATEITEM kBar[] = {{1000, "~File", MIS_TEXT | MIS_SUBMENU, 0, &kFileMenu},
                                     {1100, "~Effects", MIS_TEXT | MIS_SUBMENU, 0, &kEffectsMenu},
                                     {1900, "~Help", MIS_TEXT | MIS_SUBMENU, 0, &kHelpMenu}};
constexpr MENUTEMPLATE kBarMenu = MenuTemplate(kBar);

inline void Register() {
  // The function-local static makes repeated calls, one per test setup, register the resource only
  // once. The size covers just the root template; the submenus are reached through its pointers.
  static const bool registered =
      RegisterResource(kModule, RT_MENU, kId, &kBarMenu, sizeof kBarMenu);
  (void)registered;
}

}  // namespace menu3000
