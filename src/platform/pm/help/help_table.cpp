/*
 * Turns a help table, which maps application windows and their items to help panels, into a list
 * of HelpTableWindow and answers lookups in it. Load decides from the pointer's value whether the
 * table is a resource or lies in memory; both ways read the main table up to its 0 entry and add
 * the item and panel pairs of any subtable an entry names. The result gathers in a local list that
 * replaces windows only once the whole table has been read, so a failed load keeps the table held
 * before. Lookups scan in table order and the first match wins.
 */
#include "internal/help_table.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "platform/base/resource_module.h"

namespace pmhelp {
namespace {

// Reads a subtable of count words. Entries shorter than two words, or a
// table without its leading size, are malformed.
bool ReadSubtable(const USHORT* words, size_t count, HelpTableWindow& out) {
  if (count == 0) return false;
  const size_t perEntry = words[0];
  if (perEntry < 2) return false;
  // The first word gives the entry size in words, and words past the pair are stepped over: {3,
  // 10, 200, 7, 0} yields item 10 with panel 200, skips 7 and stops at the 0.
  for (size_t pos = 1; pos < count; pos += perEntry) {
    if (words[pos] == 0) break;
    if (pos + 1 >= count) return false;  // an item without its panel
    out.items.emplace_back(words[pos], words[pos + 1]);
  }
  return true;
}

// An in-memory subtable has no size; it ends at its 0 entry.
bool ReadSubtableInMemory(const USHORT* words, HelpTableWindow& out) {
  const size_t perEntry = words[0];
  if (perEntry < 2) return false;
  for (const USHORT* p = words + 1; *p != 0; p += perEntry) out.items.emplace_back(p[0], p[1]);
  return true;
}

}  // namespace

bool HelpTable::LoadResource(HMODULE module, USHORT id) {
  ResourceData table = FindResource(module, RT_HELPTABLE, id);
  if (!table.data) return false;
  try {
    std::vector<HelpTableWindow> loaded;
    const size_t count = table.size / sizeof(HELPTABLERESENTRY);
    for (size_t i = 0; i < count; ++i) {
      HELPTABLERESENTRY entry;
      std::memcpy(&entry, static_cast<const char*>(table.data) + i * sizeof entry, sizeof entry);
      if (entry.idAppWindow == 0) break;
      HelpTableWindow window;
      window.window = entry.idAppWindow;
      window.extendedPanel = entry.idExtPanel;
      if (entry.idSubTable != 0) {
        ResourceData sub = FindResource(module, RT_HELPSUBTABLE, entry.idSubTable);
        if (!sub.data) return false;
        std::vector<USHORT> words(sub.size / sizeof(USHORT));
        if (!words.empty()) std::memcpy(words.data(), sub.data, words.size() * sizeof(USHORT));
        if (!ReadSubtable(words.data(), words.size(), window)) return false;
      }
      loaded.push_back(std::move(window));
    }
    windows = std::move(loaded);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool HelpTable::LoadMemory(const HELPTABLEENTRY* table) {
  if (!table) return false;
  try {
    std::vector<HelpTableWindow> loaded;
    for (const HELPTABLEENTRY* e = table; e->idAppWindow != 0; ++e) {
      HelpTableWindow window;
      window.window = e->idAppWindow;
      window.extendedPanel = e->idExtPanel;
      if (e->phstHelpSubTable && !ReadSubtableInMemory(e->phstHelpSubTable, window)) return false;
      loaded.push_back(std::move(window));
    }
    windows = std::move(loaded);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool HelpTable::Load(const void* table, HMODULE module) {
  const uintptr_t value = reinterpret_cast<uintptr_t>(table);
  // A value of 0xFFFF0005 names resource 5; anything without that upper half is taken as an
  // address.
  if ((value & ~uintptr_t{0xFFFF}) == 0xFFFF0000u)
    return LoadResource(module, static_cast<USHORT>(value & 0xFFFF));
  return LoadMemory(static_cast<const HELPTABLEENTRY*>(table));
}

// The result points into windows, so the next successful load invalidates it.
const HelpTableWindow* HelpTable::ForWindow(USHORT window) const {
  for (const HelpTableWindow& w : windows)
    if (w.window == window) return &w;
  return nullptr;
}

USHORT HelpTable::PanelOf(const HelpTableWindow& window, USHORT item) {
  for (const auto& [id, panel] : window.items)
    if (id == item) return panel;
  return 0;
}

}  // namespace pmhelp
