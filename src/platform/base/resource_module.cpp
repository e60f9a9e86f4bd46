#include "platform/base/resource_module.h"

#include <mutex>
#include <new>

namespace {

struct ResourceEntry {
  HMODULE module;
  ULONG type;
  ULONG id;
  ResourceData resource;
  const ResourceEntry* next;
};

// Built on first use, so registrations from any translation unit's static
// initialisers find it ready. A program has a handful of resources: a list
// is enough. Entries live until the process ends.
struct ResourceTable {
  std::mutex lock;
  const ResourceEntry* first = nullptr;
};

ResourceTable& Table() {
  static ResourceTable table;
  return table;
}

HMODULE Canonical(HMODULE module) { return module == NULLHANDLE ? kExecutableModule : module; }

const ResourceEntry* Lookup(const ResourceTable& table, HMODULE module, ULONG type, ULONG id) {
  for (const ResourceEntry* e = table.first; e != nullptr; e = e->next) {
    if (e->module == module && e->type == type && e->id == id) return e;
  }
  return nullptr;
}

}  // namespace

bool RegisterResource(HMODULE module, ULONG type, ULONG id, const void* data, size_t size) {
  if (data == nullptr) return false;
  module = Canonical(module);
  ResourceTable& table = Table();
  std::lock_guard guard(table.lock);
  if (Lookup(table, module, type, id) != nullptr) return false;
  auto* entry = new (std::nothrow) ResourceEntry{module, type, id, {data, size}, table.first};
  if (entry == nullptr) return false;
  table.first = entry;
  return true;
}

ResourceData FindResource(HMODULE module, ULONG type, ULONG id) {
  ResourceTable& table = Table();
  std::lock_guard guard(table.lock);
  const ResourceEntry* entry = Lookup(table, Canonical(module), type, id);
  return entry == nullptr ? ResourceData{} : entry->resource;
}
