#pragma once
// A module's resources, found by type and id. The program's resources are
// compiled in and register themselves under kExecutableModule from static
// initialisers. What the bytes mean belongs to whoever reads them (a dialog
// template, for instance, is a C++ record).
#include <cstddef>

#include "platform/base/os2_types.h"

// The running executable, as DosGetInfoBlocks reports it in pib_hmte.
// NULLHANDLE names the same module, as it does for the window system's loaders.
constexpr HMODULE kExecutableModule = 1;

constexpr ULONG RT_POINTER = 1;
constexpr ULONG RT_MENU = 4;
constexpr ULONG RT_DIALOG = 5;
constexpr ULONG RT_ACCELTABLE = 8;
constexpr ULONG RT_HELPTABLE = 18;
constexpr ULONG RT_HELPSUBTABLE = 19;

struct ResourceData {
  const void* data = nullptr;  // null: not found
  size_t size = 0;
};

// data must stay valid for the rest of the run (static data does). Safe to
// call before main. Returns false, registering nothing, when the module
// already has a resource of that type and id or memory runs out.
bool RegisterResource(HMODULE module, ULONG type, ULONG id, const void* data, size_t size);

ResourceData FindResource(HMODULE module, ULONG type, ULONG id);
