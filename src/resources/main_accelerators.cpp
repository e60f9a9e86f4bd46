#include "internal/main_accelerators.h"

#include <cstring>

namespace quipsy {
namespace {

constexpr USHORT kCtrlChar = AF_CHAR | AF_CONTROL;

// Letter keys come twice, for the upper- and the lower-case character.
constexpr ACCEL kEntries[kMainAcceleratorCount] = {
    {AF_VIRTUALKEY | AF_SYSCOMMAND, VK_F3, SC_CLOSE},
    {kCtrlChar, 'O', 1001}, {kCtrlChar, 'o', 1001},
    {kCtrlChar, 'W', 1128}, {kCtrlChar, 'w', 1128},
    {kCtrlChar, 'N', 1130}, {kCtrlChar, 'n', 1130},
    {kCtrlChar, 'E', 1129}, {kCtrlChar, 'e', 1129},
    {kCtrlChar, 'G', 1121}, {kCtrlChar, 'g', 1121},
    {kCtrlChar, 'A', 1123}, {kCtrlChar, 'a', 1123},
    {kCtrlChar, 'L', 1117}, {kCtrlChar, 'l', 1117},
    {kCtrlChar, 'C', 1118}, {kCtrlChar, 'c', 1118},
    {kCtrlChar, 'R', 1119}, {kCtrlChar, 'r', 1119},
};

// ACCELTABLE ends in a one-entry array; the table is laid out in storage
// big enough for all entries.
struct Storage {
  alignas(ACCELTABLE) unsigned char bytes[AcceltableSize(kMainAcceleratorCount)];
  Storage() {
    auto* table = reinterpret_cast<ACCELTABLE*>(bytes);
    table->cAccel = kMainAcceleratorCount;
    table->codepage = 850;
    std::memcpy(reinterpret_cast<unsigned char*>(table) + offsetof(ACCELTABLE, aaccel), kEntries,
                sizeof kEntries);
  }
};

}  // namespace

const ACCELTABLE& MainAccelerators() {
  static const Storage storage;
  return *reinterpret_cast<const ACCELTABLE*>(storage.bytes);
}

}  // namespace quipsy
