/*
 * Converts between UTF-8 text and 32-bit cell values. A text of one code point is its own value; a
 * longer one is stored once in a locked table and numbered from just above the Unicode range. The
 * way back tells the two kinds apart by value alone. Entries are never removed, so a number keeps
 * its meaning for the rest of the run.
 */
#include "platform/display/cell_character.h"

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "text/utf8.h"

namespace display {
namespace {

constexpr CellCharacter kFirstCluster = 0x110000;
// Past this many distinct clusters a new one shows its first code point, so
// endless distinct clusters cannot exhaust memory.
constexpr size_t kMaxClusters = 1u << 16;

// clusters[i] is the text of value kFirstCluster + i, and ids maps that text back to the value.
// Both are changed only under lock, and the order of clusters must not change.
struct ClusterTable {
  std::mutex lock;
  std::vector<std::string> clusters;
  std::unordered_map<std::string, CellCharacter> ids;
};

ClusterTable& Table() {
  static ClusterTable table;
  return table;
}

}  // namespace

CellCharacter CellCharacterOf(std::string_view utf8) {
  if (utf8.empty()) return ' ';
  char32_t first = 0;
  const size_t used = text::DecodeUtf8(utf8, first);
  if (used == utf8.size()) return first;
  ClusterTable& table = Table();
  std::lock_guard<std::mutex> guard(table.lock);
  const std::string key(utf8);
  auto found = table.ids.find(key);
  if (found != table.ids.end()) return found->second;
  if (table.clusters.size() >= kMaxClusters) return first;
  const CellCharacter id = kFirstCluster + static_cast<CellCharacter>(table.clusters.size());
  table.clusters.push_back(key);
  table.ids.emplace(key, id);
  return id;
}

void AppendCellCharacter(std::string& out, CellCharacter character) {
  // The tail value is also above kFirstCluster, so it has to be sorted out before the range test.
  if (character == kWideCharacterTail) return;
  if (character < kFirstCluster) {
    text::AppendUtf8(out, static_cast<char32_t>(character));
    return;
  }
  ClusterTable& table = Table();
  std::lock_guard<std::mutex> guard(table.lock);
  const size_t index = character - kFirstCluster;
  if (index < table.clusters.size()) {
    out += table.clusters[index];
  } else {
    text::AppendUtf8(out, 0xFFFD);
  }
}

char32_t BaseCodePoint(CellCharacter character) {
  if (character == kWideCharacterTail) return 0;
  if (character < kFirstCluster) return static_cast<char32_t>(character);
  // The table's lock is taken inside AppendCellCharacter; it is not recursive, so it must not be
  // held here.
  std::string utf8;
  AppendCellCharacter(utf8, character);
  char32_t first = 0xFFFD;
  if (!utf8.empty()) text::DecodeUtf8(utf8, first);
  return first;
}

}  // namespace display
