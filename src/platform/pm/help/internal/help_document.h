#pragma once
// What the help window shows for one page, laid out to a width: the lines of
// a panel (heading, wrapped paragraphs, preformatted blocks, related panels),
// of the contents (every panel in library order) or of the index (every panel
// by title). Links are ranges of a line that lead to another page.
#include <functional>
#include <string>
#include <vector>

#include "internal/help_library.h"

namespace pmhelp {

enum class HelpPageKind { kPanel, kContents, kIndex, kBack };

struct HelpPage {
  HelpPageKind kind = HelpPageKind::kPanel;
  USHORT panel = 0;
  bool operator==(const HelpPage& o) const {
    return kind == o.kind && (kind != HelpPageKind::kPanel || panel == o.panel);
  }
};

struct HelpLink {
  size_t begin = 0;  // byte range of the line
  size_t end = 0;
  HelpPage target;
};

struct HelpLine {
  std::string text;
  std::vector<HelpLink> links;
  bool heading = false;
  bool preformatted = false;  // shown as written, in a fixed-pitch face
};

// Where the panels come from: the instance's libraries in order, and the
// page on using help (panel 0).
struct HelpContent {
  std::vector<const HelpLibrary*> libraries;
  const HelpPanel* usingHelp = nullptr;
  bool showPanelIds = false;
  const HelpPanel* Find(USHORT id) const;
};

using HelpMeasure = std::function<long(const char*, size_t)>;

// The lines of a page; empty when the page names a panel that does not exist.
std::vector<HelpLine> LayoutHelpPage(const HelpContent& content, const HelpPage& page, long width,
                                     const HelpMeasure& measure, bool canGoBack);

// The page on how to use help that the help manager brings itself.
const HelpPanel& BuiltInUsingHelpPanel();

}  // namespace pmhelp
