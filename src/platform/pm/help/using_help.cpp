// The help manager's own page on how to use help (panel 0).
#include "internal/help_document.h"

namespace pmhelp {
namespace {

// Builds the page in display order, since the block list is the order the page is shown in. It
// bypasses HelpLibrary::Parse, so its text is plain ASCII, which reads the same in code page 850
// and UTF-8. The see list stays empty, so the page has no related panels.
HelpPanel MakeUsingHelp() {
  HelpPanel panel;
  panel.id = 0;
  panel.title = "Using help";
  // A paragraph block holds one string and is wrapped later to the window's width, so the literals
  // carry no line breaks.
  auto para = [&panel](const char* text) { panel.blocks.push_back(HelpBlock{false, {text}}); };
  auto pre = [&panel](std::vector<std::string> lines) { panel.blocks.push_back(HelpBlock{true, std::move(lines)}); };
  para("The help window shows one help page at a time. It stays open beside the program's window "
       "until you close it, so you can read on while you work.");
  para("You can ask for help in several ways:");
  // Preformatted lines keep their blanks; the padding inside the strings is what lines up the
  // second column.
  pre({"  F1           Help for the field or menu item you are on",
       "  Help button  The same, from a window's Help button",
       "  Help menu    Contents, index, general help, keys help"});
  para("Some words in the help window lead to other pages: the related pages at the end of a page, "
       "the entries of the contents and of the index, and Contents, Index and Back at the bottom. "
       "The selected one is highlighted.");
  para("Keys in the help window:");
  pre({"  Up, Down             Scroll one line",
       "  PgUp, PgDn           Scroll one page",
       "  Home, End            Go to the start or the end",
       "  Tab, Shift+Tab       Select the next or previous link",
       "  Enter                Follow the selected link",
       "  Backspace, Alt+Left  Back to the page before",
       "  F1                   Show this page",
       "  Esc                  Close the help window"});
  para("With the mouse, click a link to follow it, and use the wheel to scroll.");
  return panel;
}

}  // namespace

const HelpPanel& BuiltInUsingHelpPanel() {
  // Built on the first call and kept, so HelpContent::usingHelp can hold the address without
  // owning the panel.
  static const HelpPanel panel = MakeUsingHelp();
  return panel;
}

}  // namespace pmhelp
