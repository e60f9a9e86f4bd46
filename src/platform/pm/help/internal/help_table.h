#pragma once
// A help table read into plain records: for each application window its
// extended-help panel and the panels of its controls and menu items.
#include <utility>
#include <vector>

#include "platform/pm/pm_help_extra.h"

namespace pmhelp {

struct HelpTableWindow {
  USHORT window = 0;
  USHORT extendedPanel = 0;
  std::vector<std::pair<USHORT, USHORT>> items;  // item id, panel; in table order
};

class HelpTable {
 public:
  // From the RT_HELPTABLE resource id of module and the subtables it names.
  // False, leaving the table as it was, when a table or subtable is missing
  // or malformed.
  bool LoadResource(HMODULE module, USHORT id);
  // From a table in memory (HELPTABLEENTRY records ending with window id 0).
  bool LoadMemory(const HELPTABLEENTRY* table);
  // The help table field of HELPINIT (or HM_LOAD_HELP_TABLE's parameters):
  // 0xFFFF0000 + resource id, else the address of a table in memory.
  bool Load(const void* table, HMODULE module);

  const HelpTableWindow* ForWindow(USHORT window) const;
  // The panel of an item of that window, 0 when it has none.
  static USHORT PanelOf(const HelpTableWindow& window, USHORT item);
  bool empty() const { return windows.empty(); }

 private:
  std::vector<HelpTableWindow> windows;
};

}  // namespace pmhelp
