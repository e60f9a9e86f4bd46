/*
 * Registers small help tables and subtables under one module handle, then loads them through
 * HelpTable and checks which panel each window and item leads to. Registration runs during static
 * initialisation, and the first test asserts its result. The resource tests cover well-formed
 * tables, one without end entries, and some that must be refused; the last test loads from
 * structures in memory instead.
 */
#include "internal/help_table.h"

#include <gtest/gtest.h>

#include "platform/base/resource_module.h"

using namespace pmhelp;

namespace {

constexpr HMODULE kModule = 4711;

// The program's own tables, in the resource layout.
const HELPTABLERESENTRY kTable[] = {{1001, 1000, 1001}, {1002, 1000, 1003}, {3000, 3000, 1100}, {0, 0, 0}};
const USHORT kEmptySubtable[] = {2, 0};
// The first word is the entry size in words, then come item and panel pairs up to the 0. 1101
// stands here both as the panel of 3001 and as an item with panel 1301, so a search that did not
// step by whole entries would stop at the wrong word.
const USHORT kMainSubtable[] = {2,    3001, 1101, 3002, 1102, 1001, 1200, 1101, 1301, 1102, 1301, 0};
// Three words per entry; the third is ignored. No terminating entry.
const USHORT kWideSubtable[] = {3, 10, 100, 9, 11, 110, 9};
// With no zero entry at the end, the registered size is the only thing that ends this table.
const HELPTABLERESENTRY kWideTable[] = {{50, 60, 500}};
const HELPTABLERESENTRY kBrokenTable[] = {{50, 61, 500}, {0, 0, 0}};  // subtable 61 does not exist
const USHORT kOddSubtable[] = {2, 10, 100, 11};                       // item without panel
const HELPTABLERESENTRY kOddTable[] = {{50, 62, 500}, {0, 0, 0}};

// The chain stops at the first registration that fails, leaving the later ones undone.
const bool registered = RegisterResource(kModule, RT_HELPTABLE, 1000, kTable, sizeof kTable) &&
                        RegisterResource(kModule, RT_HELPSUBTABLE, 1000, kEmptySubtable, sizeof kEmptySubtable) &&
                        RegisterResource(kModule, RT_HELPSUBTABLE, 3000, kMainSubtable, sizeof kMainSubtable) &&
                        RegisterResource(kModule, RT_HELPTABLE, 5, kWideTable, sizeof kWideTable) &&
                        RegisterResource(kModule, RT_HELPSUBTABLE, 60, kWideSubtable, sizeof kWideSubtable) &&
                        RegisterResource(kModule, RT_HELPTABLE, 6, kBrokenTable, sizeof kBrokenTable) &&
                        RegisterResource(kModule, RT_HELPTABLE, 7, kOddTable, sizeof kOddTable) &&
                        RegisterResource(kModule, RT_HELPSUBTABLE, 62, kOddSubtable, sizeof kOddSubtable);

TEST(HelpTable, ReadsTablesAndSubtablesFromResources) {
  ASSERT_TRUE(registered);
  HelpTable table;
  ASSERT_TRUE(table.Load(reinterpret_cast<const void*>(uintptr_t{HelpTableResourceId(1000)}), kModule));

  const HelpTableWindow* main = table.ForWindow(3000);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->extendedPanel, 1100);
  struct Lookup {
    USHORT item, panel;
  };
  // 3006 and 1 are not in the subtable, and 0 is the answer for such items.
  for (Lookup l : {Lookup{3001, 1101}, Lookup{3002, 1102}, Lookup{1001, 1200}, Lookup{1101, 1301}, Lookup{1102, 1301},
                   Lookup{3006, 0}, Lookup{1, 0}})
    EXPECT_EQ(HelpTable::PanelOf(*main, l.item), l.panel) << l.item;

  const HelpTableWindow* box = table.ForWindow(1002);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->extendedPanel, 1003);
  EXPECT_TRUE(box->items.empty());
  EXPECT_EQ(table.ForWindow(4000), nullptr);
  EXPECT_EQ(table.ForWindow(0), nullptr) << "the end entry is no window";
}

TEST(HelpTable, HonoursTheEntrySizeAndTheResourceEnd) {
  HelpTable table;
  ASSERT_TRUE(table.LoadResource(kModule, 5));
  const HelpTableWindow* w = table.ForWindow(50);
  ASSERT_NE(w, nullptr);
  // The six words after the size make two entries of three. Read as pairs they would give {10,
  // 100}, {9, 11}, {110, 9}.
  EXPECT_EQ(w->items, (std::vector<std::pair<USHORT, USHORT>>{{10, 100}, {11, 110}}));
}

TEST(HelpTable, AMissingOrBrokenTableLeavesTheOldOne) {
  HelpTable table;
  ASSERT_TRUE(table.LoadResource(kModule, 1000));
  EXPECT_FALSE(table.LoadResource(kModule, 6)) << "subtable missing";
  EXPECT_FALSE(table.LoadResource(kModule, 7)) << "subtable with an item but no panel";
  EXPECT_FALSE(table.LoadResource(kModule, 999)) << "table missing";
  EXPECT_FALSE(table.LoadResource(kModule + 1, 1000)) << "another module";
  // Window 3000 came from the first load, so a failing load must not clear or half replace what is
  // held.
  EXPECT_NE(table.ForWindow(3000), nullptr);
}

TEST(HelpTable, ReadsATableInMemory) {
  USHORT sub[] = {2, 7, 70, 8, 80, 0};
  HELPTABLEENTRY entries[] = {{1, sub, 11}, {2, nullptr, 22}, {0, nullptr, 0}};
  HelpTable table;
  ASSERT_TRUE(table.Load(entries, 0));
  EXPECT_EQ(HelpTable::PanelOf(*table.ForWindow(1), 8), 80);
  EXPECT_EQ(table.ForWindow(2)->extendedPanel, 22);
  EXPECT_TRUE(table.ForWindow(2)->items.empty());
  EXPECT_FALSE(table.Load(nullptr, 0));
}

}  // namespace
