#include "platform/pm/help/help_document.h"

#include <gtest/gtest.h>

namespace {

long Cells(const char*, size_t n) { return static_cast<long>(n); }

// Each line, with its links shown as [text>target].
std::string Render(const std::vector<HelpLine>& lines) {
  std::string out;
  for (const HelpLine& line : lines) {
    if (line.preformatted) out += "|";  // drawn in the fixed-pitch face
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
    ASSERT_TRUE(first_.Parse(".panel 20 beta\none two three four\n  pre  kept\n.see 10 99 20 30\n"
                             ".panel 10 Alpha\nx\n"));
    ASSERT_TRUE(second_.Parse(".panel 30 alpha\ny\n.panel 10 Shadowed\nz\n"));
    content_.libraries = {&first_, &second_};
    content_.usingHelp = &BuiltInUsingHelpPanel();
  }
  HelpLibrary first_, second_;
  HelpContent content_;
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
  EXPECT_EQ(Render(LayoutHelpPage(content_, {HelpPageKind::kPanel, 20}, 10, Cells, true)), expected)
      << "unknown and self references are dropped; preformatted lines are not wrapped";

  content_.showPanelIds = true;
  std::vector<HelpLine> lines = LayoutHelpPage(content_, {HelpPageKind::kPanel, 10}, 40, Cells, false);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].text, "[10] Alpha") << "the first library's panel wins";
  EXPECT_TRUE(lines[0].heading);
  EXPECT_EQ(Render({lines.back()}), "[Contents>contents]  [Index>index]\n") << "no way back from the first page";
  EXPECT_TRUE(LayoutHelpPage(content_, {HelpPageKind::kPanel, 11}, 40, Cells, false).empty());
}

TEST_F(HelpDocumentTest, ContentsInLibraryOrderAndIndexByTitle) {
  EXPECT_EQ(Render(LayoutHelpPage(content_, {HelpPageKind::kContents, 0}, 40, Cells, false)),
            "Contents\n\n  [beta>20]\n  [Alpha>10]\n  [alpha>30]\n\n[Index>index]\n");
  EXPECT_EQ(Render(LayoutHelpPage(content_, {HelpPageKind::kIndex, 0}, 40, Cells, false)),
            "Index\n\n  [Alpha>10]\n  [alpha>30]\n  [beta>20]\n\n[Contents>contents]\n")
      << "case does not count; equal titles go by number";
}

TEST_F(HelpDocumentTest, PanelZeroIsUsingHelp) {
  std::vector<HelpLine> lines = LayoutHelpPage(content_, {HelpPageKind::kPanel, 0}, 60, Cells, false);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].text, "Using help");
  for (const HelpLine& line : lines) EXPECT_LE(line.text.size(), 60u) << "fits a narrow window: " << line.text;
}

}  // namespace
