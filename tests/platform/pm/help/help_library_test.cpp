/*
 * Checks the help library from file to wrapped text: probing and loading files, parsing the panel
 * format, converting text to the run's code page, finding panels and breaking paragraphs into
 * lines. Parse takes text and Load takes a path, and both leave panels made of blocks of lines.
 * Dump turns those into a short listing that the format table compares. Tests that change the
 * run's code page set it before parsing and put 850 back at the end.
 */
#include "internal/help_library.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "text/character.h"
#include "text/code_page.h"

using namespace pmhelp;

namespace {

std::string SourceLibrary() {
  return std::string(QUIPSY_SOURCE_DIR) + "/src/resources/help/QUIPSY.HLP";
}

// One line per panel ("id title") and per block ("P text" or "F line"), and
// the related panels ("S 1 2").
std::string Dump(const HelpLibrary& library) {
  // A paragraph arrives joined into one line, so two P rows in a row are two blocks. Neighbouring
  // F rows do not show where a preformatted block ends, so the number of lines in such a block is
  // checked elsewhere.
  std::string out;
  for (const HelpPanel& panel : library.Panels()) {
    out += std::to_string(panel.id) + " " + panel.title + "\n";
    for (const HelpBlock& block : panel.blocks)
      for (const std::string& line : block.lines) out += (block.preformatted ? "F " : "P ") + line + "\n";
    if (!panel.see.empty()) {
      out += "S";
      for (USHORT id : panel.see) out += " " + std::to_string(id);
      out += "\n";
    }
  }
  return out;
}

TEST(HelpLibrary, ReadsTheProgramsLibrary) {
  HelpLibrary library;
  ASSERT_TRUE(library.Load(SourceLibrary().c_str())) << SourceLibrary();

  std::vector<USHORT> ids;
  for (const HelpPanel& panel : library.Panels()) ids.push_back(panel.id);
  // The list names each id, so adding, removing or moving a panel in the library file means
  // changing it here too.
  const std::vector<USHORT> expected = {1000, 1001, 1002, 1003, 1100, 1101, 1102, 1103, 1104, 1105,
                                        1200, 1300, 1301, 1302, 1303, 1304, 1305, 1306};
  EXPECT_EQ(ids, expected) << "every panel, in file order";
  for (const HelpPanel& panel : library.Panels()) {
    EXPECT_FALSE(panel.title.empty()) << panel.id;
    EXPECT_FALSE(panel.blocks.empty()) << panel.id;
  }

  const HelpPanel* product = library.Find(1000);
  ASSERT_NE(product, nullptr);
  EXPECT_EQ(product->title, "Product information");
  EXPECT_EQ(product->blocks[0].lines, std::vector<std::string>{"QUIPSY 1.0 for Linux"});
  EXPECT_EQ(product->see, (std::vector<USHORT>{1001, 1100, 1002}));
  EXPECT_EQ(product->blocks[1].lines[0].rfind("QUIPSY picks a tagline for you: a one-line quip to put", 0), 0u)
      << "paragraph lines are joined with single blanks: " << product->blocks[1].lines[0];

  const HelpPanel* keys = library.Find(1002);
  ASSERT_NE(keys, nullptr);
  ASSERT_GE(keys->blocks.size(), 2u);
  EXPECT_FALSE(keys->blocks[0].preformatted);
  ASSERT_TRUE(keys->blocks[1].preformatted);
  // Leading blanks and inner runs of blanks survive in a preformatted line, while a paragraph
  // loses both.
  EXPECT_EQ(keys->blocks[1].lines.front(), "  F3        Close QUIPSY without writing");
  EXPECT_EQ(keys->blocks[1].lines.size(), 10u) << "the shortcut keys form one block";

  // This holds while the run's code page is 850, which is why the tests that change it put it
  // back.
  bool pound = false;
  for (const HelpBlock& block : library.Find(1306)->blocks)
    for (const std::string& line : block.lines) pound |= line.find('\x9C') != std::string::npos;
  EXPECT_TRUE(pound) << "the UTF-8 pound sign reads as code page 850's in an 850 run";
  EXPECT_EQ(library.Find(0), nullptr) << "using help is not part of the library";
}

struct FormatCase {
  const char* name;
  const char* text;
  const char* dump;
};

TEST(HelpLibrary, FollowsTheFormat) {
  // Numbers must fit 16 bits: .see drops 70000 but keeps the 4 after it, and adds to the list from
  // the earlier .see line, giving 3 2 4. A .panel line with a bad or repeated number still starts
  // a panel of its own, so the text below it vanishes instead of joining the panel above.
  const FormatCase cases[] = {
      {"paragraph lines are trimmed and joined", ".panel 1 One\n  \n first  \nsecond line\n\nnext\n",
       "1 One\nP first second line\nP next\n"},
      {"CR LF reads as LF", ".panel 1 One\r\nab\r\ncd\r\n\r\n  pre\r\n", "1 One\nP ab cd\nF   pre\n"},
      {"comments are skipped inside a paragraph", ".panel 1 One\nab\n# not text\ncd\n", "1 One\nP ab cd\n"},
      {"a change of kind ends a block", ".panel 1 One\nab\n  x  y\n  z\ncd\n", "1 One\nP ab\nF   x  y\nF   z\nP cd\n"},
      {"blank runs count once, edges are dropped", ".panel 1 One\n\n\nab\n\n\n\ncd\n\n\n", "1 One\nP ab\nP cd\n"},
      {"text before the first panel is ignored", "stray\n\n.panel 7 Seven\nx\n", "7 Seven\nP x\n"},
      {"title: trailing blanks go, inner ones stay", ".panel   12   Two  words   \nx\n", "12 Two  words\nP x\n"},
      {"a leading blank lets a line start with a dot", ".panel 1 One\n .dot and\n #hash\n", "1 One\nP .dot and #hash\n"},
      {"the last line needs no LF", ".panel 1 One\nend", "1 One\nP end\n"},
      {".see keeps numbers in order, skips the rest", ".panel 1 One\nx\n.see 3 abc 2\n.see 70000 4\n",
       "1 One\nP x\nS 3 2 4\n"},
      {"a .see line ends a paragraph", ".panel 1 One\nab\n.see 2\ncd\n", "1 One\nP ab\nP cd\nS 2\n"},
      {"the first panel of a number wins; the later one's text goes with it",
       ".panel 1 One\nfirst\n.panel 1 Again\nsecond\n.panel 2 Two\nthird\n", "1 One\nP first\n2 Two\nP third\n"},
      {"malformed panel lines own their text; nothing joins the panel before",
       ".panel 1 One\na\n.panel x Bad\nb\n.panel 65536 Big\nc\n.panel 3Three\nd\n.panel 65535 Max\ne\n",
       "1 One\nP a\n65535 Max\nP e\n"},
      {".panelx is text, not a panel", ".panel 1 One\n.panelx 2 Two\n", "1 One\nP .panelx 2 Two\n"},
      {"a panel may be empty", ".panel 5 Empty\n.panel 6 Six\nx\n", "5 Empty\n6 Six\nP x\n"},
  };
  for (const FormatCase& c : cases) {
    HelpLibrary library;
    EXPECT_TRUE(library.Parse(c.text)) << c.name;
    EXPECT_EQ(Dump(library), c.dump) << c.name;
  }
}

// The first line declares the library's encoding; titles and texts come
// out in the run's code page.
TEST(HelpLibrary, GivesTheTextInTheRunsCodePage) {
  struct Case {
    const char* library;
    text::CodePage run;
    const char* title;
    const char* line;
  };
  // The literal is split before the e because a hex escape takes in all hex digits that follow it,
  // and e is one.
  const char* utf8 = "# encoding: UTF-8\n.panel 1 Gr\xC3\xBC\xC3\x9F" "e\n\xC2\xA3 \xE2\x82\xAC \xE4\xB8\x96\n";
  // A first line that declares no encoding leaves the bytes to be read as code page 850.
  const char* cp850 = "# old\n.panel 1 Gr\x81\xE1" "e\n\x9C\n";
  using text::CodePage;
  // Characters that 850 lacks become one question mark each, so the euro sign and the Chinese
  // character turn into "? ?" while the pound sign becomes 9C.
  const Case cases[] = {
      {utf8, CodePage::kUtf8, "Gr\xC3\xBC\xC3\x9F" "e", "\xC2\xA3 \xE2\x82\xAC \xE4\xB8\x96"},
      {utf8, CodePage::kCp850, "Gr\x81\xE1" "e", "\x9C ? ?"},
      {cp850, CodePage::kUtf8, "Gr\xC3\xBC\xC3\x9F" "e", "\xC2\xA3"},
      {cp850, CodePage::kCp850, "Gr\x81\xE1" "e", "\x9C"},
  };
  for (const Case& c : cases) {
    // Conversion happens during Parse, so the run's code page has to be in place first.
    text::SetRunCodePage(c.run);
    HelpLibrary library;
    ASSERT_TRUE(library.Parse(c.library));
    const HelpPanel* panel = library.Find(1);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->title, c.title);
    ASSERT_EQ(panel->blocks.size(), 1u);
    EXPECT_EQ(panel->blocks[0].lines[0], c.line);
  }
  text::SetRunCodePage(text::CodePage::kCp850);
}

TEST(HelpLibrary, RejectsWhatHoldsNoPanel) {
  for (const char* text : {"", "# only comments\n", "text without panels\n", ".panel nonsense\nx\n"}) {
    HelpLibrary library;
    EXPECT_FALSE(library.Parse(text)) << text;
    EXPECT_TRUE(library.Empty());
  }
  HelpLibrary library;
  EXPECT_FALSE(library.Load("/nonexistent/QUIPSY.HLP"));
  // A directory is no library, even though the path exists.
  EXPECT_FALSE(library.Load("/"));
}

// Start-up only checks a library: it opens, is not too large, and its first
// line reads. Loading refuses the same files.
TEST(HelpLibrary, ProbeChecksWithoutReading) {
  char dir[] = "/tmp/help_probe_test.XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  // Writes the text, then stretches the file to the given size with zero bytes; a size of 0 leaves
  // it as written. The path is returned for the case table.
  auto make = [&](const std::string& name, const std::string& text, off_t size = 0) {
    const std::string path = std::string(dir) + "/" + name;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EXPECT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    if (size > 0) {
      EXPECT_EQ(ftruncate(fd, size), 0);  // sparse: costs no disk
    }
    close(fd);
    return path;
  };
  // The limit itself is allowed: a file of exactly this size loads, and one byte more is refused
  // by both calls.
  const off_t bound = static_cast<off_t>(kMaxHelpLibraryBytes);
  // Probe is the weaker check. It passes notes.hlp, whose first line reads, while Load refuses
  // that file because it holds no panel. No row loads without probing.
  struct Case {
    std::string path;
    bool probes, loads;
  } cases[] = {
      {make("good.hlp", ".panel 1 One\ntext\n"), true, true},
      {make("oneline.hlp", ".panel 1 One"), true, true},
      {make("notes.hlp", "no panel here\nat all\n"), true, false},
      {make("empty.hlp", ""), false, false},
      {make("bound.hlp", ".panel 1 One\ntext\n", bound), true, true},
      {make("large.hlp", ".panel 1 One\ntext\n", bound + 1), false, false},
      {std::string(dir) + "/missing.hlp", false, false},
      {dir, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(HelpLibrary::Probe(c.path.c_str()), c.probes);
    HelpLibrary library;
    EXPECT_EQ(library.Load(c.path.c_str()), c.loads);
    if (c.loads) {
      EXPECT_NE(library.Find(1), nullptr);
    }
    // For the row that names the directory itself unlink fails and leaves it in place; rmdir
    // removes it once the files are gone.
    unlink(c.path.c_str());
  }
  rmdir(dir);
}

// A name of digits is looked up as a panel number, other text as a title. Case and surrounding
// blanks do not count, but the title must match in full, so "Key" does not find "Keys".
TEST(HelpLibrary, FindsPanelsByName) {
  HelpLibrary library;
  ASSERT_TRUE(library.Parse(".panel 1001 The command line\nx\n.panel 1002 Keys\ny\n"));
  EXPECT_EQ(library.FindByName("1002")->id, 1002);
  EXPECT_EQ(library.FindByName("the COMMAND line")->id, 1001);
  EXPECT_EQ(library.FindByName(" Keys ")->id, 1002);
  EXPECT_EQ(library.FindByName("Key"), nullptr);
  EXPECT_EQ(library.FindByName("1003"), nullptr);
  EXPECT_EQ(library.FindByName(""), nullptr);
  EXPECT_EQ(library.FindByName(nullptr), nullptr);
}

TEST(HelpLibrary, WrapsParagraphs) {
  struct Case {
    const char* text;
    long width;
    std::vector<std::string> lines;
  };
  // A word longer than the line is cut at the width, and what remains stays open for more text:
  // abcdefghijkl at width 5 leaves kl, which takes mn to fill its five cells. At width 0 a line
  // still takes one character, so wrapping always moves forward.
  const Case cases[] = {
      {"hello world foo", 10, {"hello", "world foo"}},
      {"hello world", 11, {"hello world"}},
      {"abcdefghijkl mn", 5, {"abcde", "fghij", "kl mn"}},
      {"ab  cd", 10, {"ab cd"}},
      {"", 10, {}},
      {"   ", 10, {}},
      {"abc", 0, {"a", "b", "c"}},
  };
  auto cells = [](const char*, size_t n) { return static_cast<long>(n); };
  for (const Case& c : cases) EXPECT_EQ(WrapParagraph(c.text, c.width, cells), c.lines) << c.text << " / " << c.width;

  // Proportional measure: 'w' is three units wide, everything else one.
  auto proportional = [](const char* s, size_t n) {
    long w = 0;
    for (size_t i = 0; i < n; ++i) w += s[i] == 'w' ? 3 : 1;
    return w;
  };
  EXPECT_EQ(WrapParagraph("ww aa ww", 9, proportional), (std::vector<std::string>{"ww aa", "ww"}))
      << "cells would fit all eight bytes on one line";
}

// In UTF-8 a word wider than the line is cut between characters, as the
// cell look measures them (display columns): never inside a multibyte
// sequence, nor between a letter and its combining accent.
TEST(HelpLibrary, CutsLongWordsBetweenCharactersInUtf8) {
  text::SetRunCodePage(text::CodePage::kUtf8);
  struct Case {
    std::string text;
    long width;
    std::vector<std::string> lines;
  };
  // The accented letters take one column, the Chinese character and the emoji two each, although
  // their byte counts differ.
  const std::string e = "\xC3\xA9", accent = "e\xCC\x81", cjk = "\xE4\xB8\x96", emoji = "\xF0\x9F\x98\x80";
  // Width 5 holds two Chinese characters, as a third would need six columns. In the last row x and
  // é fill 2 of 3 columns, the next character would make 4, and the emoji with the accented e
  // makes exactly 3.
  const Case cases[] = {
      {e + e + e + e + e, 2, {e + e, e + e, e}},
      {accent + accent + accent, 2, {accent + accent, accent}},
      {cjk + cjk + cjk, 5, {cjk + cjk, cjk}},
      {cjk + cjk + cjk, 1, {cjk, cjk, cjk}},  // wider than the line: one a line
      {"ab " + emoji + emoji + emoji, 4, {"ab", emoji + emoji, emoji}},
      {"x" + e + cjk + emoji + accent, 3, {"x" + e, cjk, emoji + accent}},
  };
  // The measure gets a range of bytes and answers in columns, which is how the wrapper can cut by
  // width while it counts positions in bytes.
  auto columns = [](const char* s, size_t n) {
    return static_cast<long>(text::TextColumns(text::CodePage::kUtf8, std::string_view(s, n)));
  };
  for (const Case& c : cases) EXPECT_EQ(WrapParagraph(c.text, c.width, columns), c.lines) << c.text << " / " << c.width;
  text::SetRunCodePage(text::CodePage::kCp850);
}

}  // namespace
