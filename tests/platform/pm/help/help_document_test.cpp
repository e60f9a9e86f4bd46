/*
 * Checks how a help page becomes lines of text with links. The fixture parses two small libraries
 * into a HelpContent, LayoutHelpPage lays out a page of it with a width and a measuring function,
 * and Render flattens the result so a whole page compares as one string. A separate test lays out
 * huge pages against a time limit, measuring in display columns of the run's code page.
 */
#include "internal/help_document.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "text/character.h"
#include "text/code_page.h"
#include "text/utf8.h"

using namespace pmhelp;

namespace {

// One unit per byte, which is enough for the plain ASCII text of the small libraries.
long Cells(const char*, size_t n) { return static_cast<long>(n); }

// Display columns in the run's code page, as the cell look measures.
long Columns(const char* s, size_t n) {
  return static_cast<long>(text::TextColumns(text::RunCodePage(), std::string_view(s, n)));
}

// Each line, with its links shown as [text>target].
std::string Render(const std::vector<HelpLine>& lines) {
  std::string out;
  for (const HelpLine& line : lines) {
    if (line.preformatted) out += "|";  // drawn in the fixed-pitch face
    // Links must come in ascending order without overlap: pos is the end of the last one copied,
    // and the unsigned begin - pos would wrap if a link began before it.
    size_t pos = 0;
    for (const HelpLink& link : line.links) {
      out += line.text.substr(pos, link.begin - pos) + "[" + line.text.substr(link.begin, link.end - link.begin) + ">";
      switch (link.target.kind) {
        case HelpPageKind::kPanel: out += std::to_string(link.target.panel); break;
        case HelpPageKind::kContents: out += "contents"; break;
        case HelpPageKind::kIndex: out += "index"; break;
        case HelpPageKind::kBack: out += "back"; break;
      }
      out += "]";
      pos = link.end;
    }
    out += line.text.substr(pos) + "\n";
  }
  return out;
}

class HelpDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The related list of panel 20 mixes the cases that matter: 10 is in the same library, 99 is
    // nowhere, 20 is the panel itself and 30 is in the second library. Panel 10 exists in both
    // libraries to test which one wins.
    ASSERT_TRUE(first.Parse(".panel 20 beta\none two three four\n  pre  kept\n.see 10 99 20 30\n"
                             ".panel 10 Alpha\nx\n"));
    ASSERT_TRUE(second.Parse(".panel 30 alpha\ny\n.panel 10 Shadowed\nz\n"));
    content.libraries = {&first, &second};
    content.usingHelp = &BuiltInUsingHelpPanel();
  }
  // The content holds pointers to these two, so they must live as long as it is used.
  HelpLibrary first, second;
  HelpContent content;
};

TEST_F(HelpDocumentTest, LaysOutAPanelWithItsRelatedPanels) {
  const std::string expected =
      "beta\n"
      "\n"
      "one two\n"
      "three four\n"
      "\n"
      "|  pre  kept\n"
      "\n"
      "Related information:\n"
      "  [Alpha>10]\n"
      "  [alpha>30]\n"
      "\n"
      "[Contents>contents]  [Index>index]  [Back>back]\n";
  // At width 10 "one two three" would need 13, so the line breaks after "two", while "three four"
  // fits exactly. The preformatted line takes 11 and stays whole. The last argument asks for the
  // Back link.
  EXPECT_EQ(Render(LayoutHelpPage(content, {HelpPageKind::kPanel, 20}, 10, Cells, true)), expected)
      << "unknown and self references are dropped; preformatted lines are not wrapped";

  content.showPanelIds = true;
  std::vector<HelpLine> lines = LayoutHelpPage(content, {HelpPageKind::kPanel, 10}, 40, Cells, false);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].text, "[10] Alpha") << "the first library's panel wins";
  EXPECT_TRUE(lines[0].heading);
  EXPECT_EQ(Render({lines.back()}), "[Contents>contents]  [Index>index]\n") << "no way back from the first page";
  // A panel found in no library gives no lines at all, not even the row of links.
  EXPECT_TRUE(LayoutHelpPage(content, {HelpPageKind::kPanel, 11}, 40, Cells, false).empty());
}

TEST_F(HelpDocumentTest, ContentsInLibraryOrderAndIndexByTitle) {
  // The link row leaves out the page being shown, so the contents offer the index and the index
  // offers the contents.
  EXPECT_EQ(Render(LayoutHelpPage(content, {HelpPageKind::kContents, 0}, 40, Cells, false)),
            "Contents\n\n  [beta>20]\n  [Alpha>10]\n  [alpha>30]\n\n[Index>index]\n");
  EXPECT_EQ(Render(LayoutHelpPage(content, {HelpPageKind::kIndex, 0}, 40, Cells, false)),
            "Index\n\n  [Alpha>10]\n  [alpha>30]\n  [beta>20]\n\n[Contents>contents]\n")
      << "case does not count; equal titles go by number";
}

TEST_F(HelpDocumentTest, PanelZeroIsUsingHelp) {
  std::vector<HelpLine> lines = LayoutHelpPage(content, {HelpPageKind::kPanel, 0}, 60, Cells, false);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].text, "Using help");
  for (const HelpLine& line : lines) EXPECT_LE(line.text.size(), 60u) << "fits a narrow window: " << line.text;
}

// Pages of any content lay out in time linear in their size: a 20 MB word,
// a 3 MB word of two-byte characters in UTF-8 and a ".see" line of 500,000
// numbers each take well under two seconds.
TEST(HelpLayout, HugePagesLayOutInLinearTime) {
  std::string word(20000000, 'w');
  std::string wide;
  for (int i = 0; i < 1500000; ++i) wide += "\xC3\xA9";
  std::string see = ".see";
  // The numbers run 1, 2, 3, 1 and so on. Panel 1 is the page itself and is dropped, so two of
  // every three numbers give a line: 500000 / 3 * 2 = 333332. Repeated numbers are not merged.
  for (int i = 0; i < 500000; ++i) see += " " + std::to_string(1 + i % 3);
  struct Case {
    const char* name;
    std::string library;
    size_t minLines;
    text::CodePage codePage = text::CodePage::kCp850;
  } cases[] = {
      {"word", ".panel 1 One\nshort words " + word + " and more\n", 20000000 / 76},
      {"utf-8 word", "# encoding: UTF-8\n.panel 1 One\nshort words " + wide + " and more\n", 1500000 / 76,
       text::CodePage::kUtf8},
      {"see", ".panel 1 One\nx\n" + see + "\n.panel 2 Two\ny\n.panel 3 Three\nz\n", 500000 / 3 * 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The code page is set before Parse, because parsing already converts the text to it.
    text::SetRunCodePage(c.codePage);
    HelpLibrary library;
    ASSERT_TRUE(library.Parse(c.library));
    HelpContent content;
    content.libraries = {&library};
    // The processor time of this thread, which a loaded machine does not
    // stretch as it stretches the clock on the wall.
    const std::clock_t start = std::clock();
    // The clock covers the layout alone, as parsing is finished by then.
    const std::vector<HelpLine> lines = LayoutHelpPage(content, HelpPage{HelpPageKind::kPanel, 1}, 76, Columns, false);
    const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    EXPECT_LT(seconds, 2.0);
    RecordProperty(std::string(c.name) + "_ms", static_cast<int>(seconds * 1000));
    EXPECT_GE(lines.size(), c.minLines);
    for (const HelpLine& line : lines) {
      ASSERT_LE(text::TextColumns(c.codePage, line.text), 76u);
      ASSERT_TRUE(text::IsValidUtf8(line.text) || c.codePage != text::CodePage::kUtf8) << "cut inside a character";
    }
  }
  // The run's code page is shared by the whole process, so it goes back to 850 for the tests that
  // follow.
  text::SetRunCodePage(text::CodePage::kCp850);
}

}  // namespace
