/*
 * Looks up the program's registered menu, accelerator and help resources by type and id and
 * compares them with the expected ids, texts and flags. The content tests fetch their data through
 * one typed lookup and stop if it is null, because they read straight through the pointer. The
 * menu tree is flattened to a list first, and the help subtable is searched word by word.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/base/resource_module.h"
#include "platform/pm/pm.h"
#include "platform/pm/pm_help_extra.h"
#include "platform/pm/pm_menu_template.h"
#include "resources/resource_ids.h"
#include "internal/resource_registration.h"

namespace {

// Nothing checks that T fits the layout registered under the type, so the caller must pair the two
// correctly.
template <typename T>
const T* Find(ULONG type, ULONG id) {
  ResourceData found = FindResource(kExecutableModule, type, id);
  return static_cast<const T*>(found.data);
}

// Every item of a menu tree in depth-first order: id, text, style, attributes.
struct Flat {
  USHORT id;
  std::string text;
  USHORT style;
  USHORT attributes;
  // 0 for the action bar, one more for each submenu level.
  int depth;
};
void Flatten(const MENUTEMPLATE& menu, int depth, std::vector<Flat>& out) {
  for (USHORT i = 0; i < menu.cItems; ++i) {
    const MENUTEMPLATEITEM& item = menu.aItems[i];
    // A std::string must not be built from a null pointer, so an item without text is stored as an
    // empty one.
    out.push_back({item.id, item.pszText ? item.pszText : "", item.afStyle, item.afAttribute, depth});
    if (item.pSubmenu != nullptr) Flatten(*item.pSubmenu, depth + 1, out);
  }
}

TEST(ResourcesTest, EveryResourceIsRegistered) {
  EXPECT_TRUE(quipsy::QuipsyResourcesRegistered());
  EXPECT_NE(Find<MENUTEMPLATE>(RT_MENU, 3000), nullptr);
  EXPECT_NE(Find<ACCELTABLE>(RT_ACCELTABLE, 3000), nullptr);
  EXPECT_NE(Find<HELPTABLERESENTRY>(RT_HELPTABLE, 1000), nullptr);
  EXPECT_NE(Find<USHORT>(RT_HELPSUBTABLE, 1000), nullptr);
  EXPECT_NE(Find<USHORT>(RT_HELPSUBTABLE, 3000), nullptr);
}

TEST(ResourcesTest, MenuHasTheActionBarSubmenusAndSystemCommands) {
  const auto* menu = Find<MENUTEMPLATE>(RT_MENU, 3000);
  ASSERT_NE(menu, nullptr);
  std::vector<Flat> items;
  Flatten(*menu, 0, items);
  // The count takes in all levels, with separators and the items that open submenus.
  ASSERT_EQ(items.size(), 42u);
  // The action bar, in order.
  std::vector<USHORT> bar;
  for (const Flat& f : items)
    if (f.depth == 0) bar.push_back(f.id);
  EXPECT_EQ(bar, (std::vector<USHORT>{1000, 1100, 1900}));
  // Effect ids run 1101..1130 with the separator between Translate and No Spaces.
  std::vector<USHORT> effects;
  // 1100 is the bar item that heads the effects, so the range starts above it; the separator's id,
  // 65535, falls outside.
  for (const Flat& f : items)
    if (f.id > 1100 && f.id <= 1130) effects.push_back(f.id);
  ASSERT_EQ(effects.size(), 30u);
  for (size_t i = 0; i < effects.size(); ++i) EXPECT_EQ(effects[i], 1101 + i);
  for (const Flat& f : items) {
    if (f.id == 1127) {
      EXPECT_EQ(f.text, "~!*\x9C$%^!");
    }
    if (f.id == 1118) {
      EXPECT_EQ(f.text, "~Centre\tCtrl-C");
    }
    if (f.id == 65535) {
      EXPECT_EQ(f.style, MIS_SEPARATOR);
      EXPECT_EQ(f.attributes, MIA_DISABLED);
    }
    if (f.id == SC_HELPINDEX || f.id == SC_HELPEXTENDED || f.id == SC_HELPKEYS) {
      EXPECT_EQ(f.style, MIS_SYSCOMMAND) << f.id;
    }
    if (f.id == 1101 || f.id == 1900) {
      EXPECT_EQ(f.style, MIS_TEXT | MIS_SUBMENU);
    }
  }
}

TEST(ResourcesTest, AcceleratorsInOrder) {
  const auto* table = Find<ACCELTABLE>(RT_ACCELTABLE, 3000);
  ASSERT_NE(table, nullptr);
  // One entry for F3 and two for each of the nine letters: 1 + 2 * 9 = 19.
  ASSERT_EQ(table->cAccel, 19);
  const ACCEL* a = table->aaccel;
  EXPECT_EQ(a[0].fs, 0x0102);
  EXPECT_EQ(a[0].key, VK_F3);
  EXPECT_EQ(a[0].cmd, SC_CLOSE);
  // The two lists run in parallel: 'O' goes with 1001, 'W' with 1128.
  const char letters[] = "OWNEGALCR";
  const USHORT commands[] = {1001, 1128, 1130, 1129, 1121, 1123, 1117, 1118, 1119};
  for (int i = 0; i < 9; ++i) {
    for (int lower = 0; lower < 2; ++lower) {
      // Entry 0 is F3, so the pairs start at 1, upper case first. For i = 3 and lower = 1 this is
      // a[8], the 'e' with command 1129.
      const ACCEL& e = a[1 + 2 * i + lower];
      EXPECT_EQ(e.fs, 0x0011);
      EXPECT_EQ(e.key, lower ? letters[i] + 0x20 : letters[i]);
      EXPECT_EQ(e.cmd, commands[i]);
    }
  }
}

TEST(ResourcesTest, HelpTablesMapWindowsAndControlsToPanels) {
  const auto* table = Find<HELPTABLERESENTRY>(RT_HELPTABLE, 1000);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table[1].idAppWindow, 1002);
  EXPECT_EQ(table[1].idExtPanel, 1003);
  EXPECT_EQ(table[2].idSubTable, 3000);
  EXPECT_EQ(table[3].idAppWindow, 0);
  const auto* sub = Find<USHORT>(RT_HELPSUBTABLE, 3000);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub[0], 2);
  // Starts behind the size word and steps by two, which fits only the entry size of 2 expected
  // above. The closing 0 is what ends the walk, and -1 means the id has no entry.
  auto panel_of = [&](USHORT id) -> int {
    for (const USHORT* p = sub + 1; *p != 0; p += 2)
      if (*p == id) return p[1];
    return -1;
  };
  // Neighbouring effects share a panel, so ids from the same group are tried: 1101 and 1105 both
  // give 1301, 1106 already 1302. Of the bar items only 1100 has a panel; 1000 and 1900 must have
  // none.
  struct { USHORT id; int panel; } cases[] = {
      {3001, 1101}, {3005, 1105}, {1001, 1200}, {1100, 1300}, {1101, 1301}, {1105, 1301},
      {1106, 1302}, {1109, 1302}, {1115, 1303}, {1116, 1304}, {1124, 1305}, {1125, 1306},
      {1130, 1306}, {1, -1}, {3006, -1}, {1000, -1}, {1900, -1},
  };
  for (auto c : cases) EXPECT_EQ(panel_of(c.id), c.panel) << c.id;
  const auto* empty = Find<USHORT>(RT_HELPSUBTABLE, 1000);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty[0], 2);
  EXPECT_EQ(empty[1], 0);
}

}  // namespace
