#pragma once
// A help library: the panels of one help file, read into memory.
//
// The file format is plain text, read line by line:
//
//   # comment                 skipped wherever it stands
//   .panel NUMBER TITLE       starts panel NUMBER (0..65535); the title is the
//                             rest of the line, trailing blanks removed
//   .see NUMBER [NUMBER ...]  related panels of the current panel, in order
//     two leading blanks      a preformatted line, shown exactly as written
//   any other text            paragraph text: lines are trimmed and joined
//                             with single blanks, then wrapped to the window
//   blank line                ends a paragraph or a preformatted block
//
// A CR before the LF is dropped. Lines before the first ".panel" are ignored.
// A change between paragraph and preformatted lines also ends a block.
// Several blank lines count as one; blank lines at the start and at the end of
// a panel are ignored. The first panel of a number wins; a later panel with
// the same number is skipped with its text, and so is the text after a
// ".panel" line that is not well formed (it belongs to no panel). Numbers in
// ".see" lines that name no panel are dropped when the panel is shown. Bytes
// are code page 850.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/os2_types.h"

namespace pmhelp {

struct HelpBlock {
  bool preformatted = false;
  // A paragraph has one line, its joined text; a preformatted block has one
  // entry per line as written.
  std::vector<std::string> lines;
};

struct HelpPanel {
  USHORT id = 0;
  std::string title;
  std::vector<HelpBlock> blocks;
  std::vector<USHORT> see;
};

// A larger library is refused: no help is worth that much memory.
inline constexpr uint64_t kMaxHelpLibraryBytes = uint64_t{64} << 20;

class HelpLibrary {
 public:
  // Replaces the contents. False (and an empty library) when the text holds
  // no panel or memory runs out. The text is UTF-8 when its first line is a
  // comment that says "encoding: UTF-8", else code page 850; titles and
  // texts come out in the run's code page (in code page 850 a character
  // without a byte becomes '?').
  bool Parse(std::string_view text);
  // Reads and parses a file. False when it cannot be read, is larger than
  // kMaxHelpLibraryBytes or holds no panel.
  bool Load(const char* path);
  // Whether a library is worth loading later: the file opens, is not larger
  // than kMaxHelpLibraryBytes and its first line reads. Nothing is parsed
  // and the rest of the file is not read.
  static bool Probe(const char* path);

  const HelpPanel* Find(USHORT id) const;
  // A panel by name: its decimal number or its title (ASCII letters compared
  // without regard to case).
  const HelpPanel* FindByName(const char* name) const;
  // In file order.
  const std::vector<HelpPanel>& Panels() const { return panels; }
  bool Empty() const { return panels.empty(); }

 private:
  std::vector<HelpPanel> panels;
  std::vector<uint32_t> index;  // by panel number: position in panels_ + 1, 0 for none
};

// Word-wraps a paragraph to width units, measured by measure(text, length).
// Lines break at blanks, which are not kept at a break; a word wider than the
// whole width is cut where it no longer fits. Every line holds at least one
// byte, so the result always ends.
std::vector<std::string> WrapParagraph(std::string_view text, long width,
                                       const std::function<long(const char*, size_t)>& measure);

}  // namespace pmhelp
