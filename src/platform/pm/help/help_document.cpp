/*
 * Turns a help page, which is a panel, the contents or the index, into lines of text with links
 * given as byte ranges. LayoutHelpPage finds panels through HelpContent::Find, wraps their
 * paragraphs to the width with the caller's measure, and ends the page with links to the other
 * pages. Panels are borrowed from the libraries by pointer while a page is laid out; the resulting
 * lines hold their own text and refer to panels by id.
 */
#include "internal/help_document.h"

#include <algorithm>

#include "text/case_fold.h"

namespace pmhelp {
namespace {

// By title ignoring case, then by id, so the order is total.
bool TitleBefore(const HelpPanel* a, const HelpPanel* b) {
  if (text::LessIgnoringAsciiCase(a->title, b->title)) return true;
  if (text::LessIgnoringAsciiCase(b->title, a->title)) return false;
  return a->id < b->id;
}

// With ids shown, panel 12 titled "Printing" reads "[12] Printing".
std::string Heading(const HelpContent& content, const HelpPanel& panel) {
  if (!content.showPanelIds) return panel.title;
  return "[" + std::to_string(panel.id) + "] " + panel.title;
}

void AddText(std::vector<HelpLine>& lines, std::string text, bool heading = false,
             bool preformatted = false) {
  HelpLine line;
  line.text = std::move(text);
  line.heading = heading;
  line.preformatted = preformatted;
  lines.push_back(std::move(line));
}

// "  Title" leading to a panel.
void AddPanelLink(std::vector<HelpLine>& lines, const HelpContent& content, const HelpPanel& panel) {
  HelpLine line;
  line.text = "  " + Heading(content, panel);
  // The range starts at 2 so that the indent is not part of the link, and its end is one past the
  // last byte.
  line.links.push_back(HelpLink{2, line.text.size(), HelpPage{HelpPageKind::kPanel, panel.id}});
  lines.push_back(std::move(line));
}

// The way on from every page: "Contents  Index  Back".
void AddNavigation(std::vector<HelpLine>& lines, const HelpPage& page, bool canGoBack) {
  AddText(lines, "");
  HelpLine nav;
  auto add = [&nav](const char* label, HelpPageKind kind) {
    if (!nav.text.empty()) nav.text += "  ";
    // Taken after the separator, so a link covers its label alone: in "Contents  Index" the ranges
    // are 0 to 8 and 10 to 15.
    const size_t begin = nav.text.size();
    nav.text += label;
    nav.links.push_back(HelpLink{begin, nav.text.size(), HelpPage{kind, 0}});
  };
  if (page.kind != HelpPageKind::kContents) add("Contents", HelpPageKind::kContents);
  if (page.kind != HelpPageKind::kIndex) add("Index", HelpPageKind::kIndex);
  if (canGoBack) add("Back", HelpPageKind::kBack);
  lines.push_back(std::move(nav));
}

// The pointers lead into the libraries and hold only until those are replaced. A library panel
// with id 0 is left out when usingHelp is another panel, because Find(0) then returns that one.
std::vector<const HelpPanel*> AllPanels(const HelpContent& content) {
  std::vector<const HelpPanel*> panels;
  for (const HelpLibrary* library : content.libraries)
    for (const HelpPanel& panel : library->Panels())
      if (content.Find(panel.id) == &panel) panels.push_back(&panel);  // first library wins
  return panels;
}

}  // namespace

// Id 0 stands for the help on using help when there is one. For other ids the order of the
// libraries decides between duplicates.
const HelpPanel* HelpContent::Find(USHORT id) const {
  if (id == 0 && usingHelp) return usingHelp;
  for (const HelpLibrary* library : libraries)
    if (const HelpPanel* panel = library->Find(id)) return panel;
  return nullptr;
}

std::vector<HelpLine> LayoutHelpPage(const HelpContent& content, const HelpPage& page, long width,
                                     const HelpMeasure& measure, bool canGoBack) {
  std::vector<HelpLine> lines;
  switch (page.kind) {
    case HelpPageKind::kPanel: {
      const HelpPanel* panel = content.Find(page.panel);
      // An unknown panel gives no lines at all, not even the navigation line.
      if (!panel) return lines;
      AddText(lines, Heading(content, *panel), true);
      for (const HelpBlock& block : panel->blocks) {
        AddText(lines, "");
        if (block.preformatted) {
          for (const std::string& line : block.lines) AddText(lines, line, false, true);
        } else {
          // A paragraph block keeps its whole text in its first line, already joined by the
          // library parser, so only that line is wrapped. Preformatted lines are never wrapped.
          for (std::string& line : WrapParagraph(block.lines[0], width, measure)) AddText(lines, std::move(line));
        }
      }
      // Collected first so that the heading appears only when a link follows it. Ids that no
      // library knows and links back to this panel are dropped.
      std::vector<const HelpPanel*> related;
      for (USHORT id : panel->see)
        if (const HelpPanel* p = content.Find(id); p && p != panel) related.push_back(p);
      if (!related.empty()) {
        AddText(lines, "");
        AddText(lines, "Related information:");
        for (const HelpPanel* p : related) AddPanelLink(lines, content, *p);
      }
      break;
    }
    case HelpPageKind::kContents:
    case HelpPageKind::kIndex: {
      const bool index = page.kind == HelpPageKind::kIndex;
      AddText(lines, index ? "Index" : "Contents", true);
      AddText(lines, "");
      std::vector<const HelpPanel*> panels = AllPanels(content);
      // The contents page keeps the order of the libraries and of the panels in them; only the
      // index is sorted.
      if (index) std::stable_sort(panels.begin(), panels.end(), TitleBefore);
      for (const HelpPanel* p : panels) AddPanelLink(lines, content, *p);
      break;
    }
    case HelpPageKind::kBack:
      return lines;
  }
  AddNavigation(lines, page, canGoBack);
  return lines;
}

}  // namespace pmhelp
