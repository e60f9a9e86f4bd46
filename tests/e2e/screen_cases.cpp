// The main window as text: `screen` snapshots of the headless driver after
// a few steps, compared whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_exit.h"
#include "program_run.h"

namespace {

// Snapshots show the working directory in the title; it is replaced by a
// name of the same length, so the title stays centred the same way.
constexpr const char* kWorkShown = "/tmp/quipsy-e2e.XXXXXX/work";


// One row of kScreens: how the program is started, what is done to it, and the complete text
// expected back. The rows are filled by position, so the order of the fields matters: three of the
// four hold text or lists of text, and a swap of two strings would still compile.
struct ScreenCase {
  // Becomes the last part of the test's name through the lambda at the end of the file, so it must
  // be unique among the rows and made of letters, digits and underscores, as GoogleTest demands.
  std::string name;
  // An empty list does more than pass no arguments: the test then also sets outsideBuild for the
  // run.
  std::vector<std::string> args;
  // One command per line. A row may hold several `screen` lines; their snapshots follow one
  // another in the result, in the order of the script.
  std::string script;
  // All snapshots of the run joined, each window under its own "--- title ---" line. A snapshot
  // covers open pop-ups too: in LoadedFileJhChosenAndMenus the second `screen` gives the main
  // window, then the pull-down, then the cascaded one.
  std::string screen;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScreenCase. With it, a failing row is described by its name instead of by a dump of its fields.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

// The look is the cell look: frame in double lines, push buttons in
// brackets, the default button in angle brackets, radio buttons as (*) and
// ( ), the combo box's drop-down button as v. Code page 850 bytes of the
// text are shown as their Unicode characters.
const std::vector<ScreenCase> kScreens = {
    {"TypedTextThenGreek", {}, "type Hello World\nscreen\nkey ctrl+g\nscreen\n",
     R"(--- Quipsy ---
╔[■]═══════════════════════════════════════════ Quipsy ═══════════════════════════════════════════[v]╗
║ File   Effects   Help                                                                              ║
║                                                                                                    ║
║                                                                                                    ║
║   Hello World                                                                                   v  ║
║                                                                                                    ║
║                                                               (*) To stdout                        ║
║   [   Random Tag   ]  [ Random Effect ]   <Write and exit >                    [  Help  ]          ║
║                                                               ( ) To JH?.REP                       ║
║                                                                                                    ║
╚════════════════════════════════════════════════════════════════════════════════════════════════════╝
--- Quipsy ---
╔[■]═══════════════════════════════════════════ Quipsy ═══════════════════════════════════════════[v]╗
║ File   Effects   Help                                                                              ║
║                                                                                                    ║
║                                                                                                    ║
║   `ello Woplð                                                                                   v  ║
║                                                                                                    ║
║                                                               (*) To stdout                        ║
║   [   Random Tag   ]  [ Random Effect ]   <Write and exit >                    [  Help  ]          ║
║                                                               ( ) To JH?.REP                       ║
║                                                                                                    ║
╚════════════════════════════════════════════════════════════════════════════════════════════════════╝
)"},
    {"LoadedFileJhChosenAndMenus", {"hw.txt"}, "key alt+j\nscreen\nkey alt+e\nkey t\nscreen\n",
     R"(--- Quipsy - /tmp/quipsy-e2e.XXXXXX/work/hw.txt ---
╔[■]════════════════════════ Quipsy - /tmp/quipsy-e2e.XXXXXX/work/hw.txt ═════════════════════════[v]╗
║ File   Effects   Help                                                                              ║
║                                                                                                    ║
║                                                                                                    ║
║   Hello World                                                                                   v  ║
║                                                                                                    ║
║                                                               ( ) To stdout                        ║
║   [   Random Tag   ]  [ Random Effect ]   <Write and exit >                    [  Help  ]          ║
║                                                               (*) To JH?.REP                       ║
║                                                                                                    ║
╚════════════════════════════════════════════════════════════════════════════════════════════════════╝
--- Quipsy - /tmp/quipsy-e2e.XXXXXX/work/hw.txt ---
╔[■]════════════════════════ Quipsy - /tmp/quipsy-e2e.XXXXXX/work/hw.txt ═════════════════════════[v]╗
║ File  [Effects ] Help                                                                              ║
║                                                                                                    ║
║                                                                                                    ║
║   Hello World                                                                                   v  ║
║                                                                                                    ║
║                                                               ( ) To stdout                        ║
║   [   Random Tag   ]  [ Random Effect ]   <Write and exit >                    [  Help  ]          ║
║                                                               (*) To JH?.REP                       ║
║                                                                                                    ║
╚════════════════════════════════════════════════════════════════════════════════════════════════════╝
--- [pop-up] ---
┌───────────────────────┐
│  Reverse             >│
│  Jumble              >│
│  Case                >│
│  Justify             >│
│» Translate           >│
├───────────────────────┤
│  No Spaces            │
│  No Vowels            │
│  !*£$%^!              │
│  WideScreen   Ctrl-W  │
│  Local echo   Ctrl-E  │
│  Line Noise   Ctrl-N  │
└───────────────────────┘
--- [pop-up] ---
┌──────────────────────┐
│» Greek       Ctrl-G  │
│  k00l dud3           │
│  LetterArt   Ctrl-A  │
│  Spell It            │
└──────────────────────┘
)"},
    {"Jh3OptionChecksOnlyJh", {"/JH3", "hw.txt"}, "screen\n",
     "--- Quipsy - /tmp/quipsy-e2e.XXXXXX/work/hw.txt ---\n" R"(╔[■]════════════════════════ Quipsy - /tmp/quipsy-e2e.XXXXXX/work/hw.txt ═════════════════════════[v]╗
║ File   Effects   Help                                                                              ║
║                                                                                                    ║
║                                                                                                    ║
║   Hello World                                                                                   v  ║
║                                                                                                    ║
║                                                               ( ) To stdout                        ║
║   [   Random Tag   ]  [ Random Effect ]   <Write and exit >                    [  Help  ]          ║
║                                                               (*) To JH?.REP                       ║
║                                                                                                    ║
╚════════════════════════════════════════════════════════════════════════════════════════════════════╝
)"},
};

// Carries nothing but the parameter. What a run needs is built in the test body, so no row sees
// the files of another.
class ScreenTest : public testing::TestWithParam<ScreenCase> {};

// Runs the program once for a row and compares everything it left behind: screen, both output
// streams and exit code.
TEST_P(ScreenTest, SnapshotIsExact) {
  const ScreenCase& c = GetParam();
  RunDirectory dir;
  ASSERT_TRUE(dir.Ok());
  // Written for every row, also for TypedTextThenGreek, which names no file; there the same words
  // come from the `type` command instead.
  dir.WriteWorkFile("hw.txt", "Hello World\n");

  // A one-line file: the screen cannot depend on the clock.
  // Without a file named, the window starts empty only where no default collection is found.
  const ProgramRun run = RunQuipsy(dir, {.args = c.args, .script = c.script, .outsideBuild = c.args.empty()});
  // Stops here when the run itself failed, since the comparisons below would then only add noise;
  // the program's error output is shown as the likely clue.
  ASSERT_EQ(run.failure, "") << run.err;
  // The program laid out its title with the real path, and the replacement happens only afterwards
  // in the finished text. With hw.txt loaded the title is 9 + 27 + 7 = 43 characters long, and the
  // frame on both sides of it fits only while the real directory path also has 27.
  EXPECT_EQ(ReplaceAll(run.screen, dir.Work(), kWorkShown), c.screen);
  // No script presses "Write and exit", so nothing may be written, even in the row where "To
  // stdout" is the chosen target.
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.exitCode, program_exit::kClosed);  // the script ends, the window is closed
}

// F1 on a menu item, in the action bar or a pull-down, opens the help
// window on that item's panel.
// The Open dialog's help, from F1 or its Help button, is the Open command's.
TEST(MenuHelpTest, F1ShowsThePanelOfTheHighlightedItem) {
  struct Case {
    std::string script;  // before F1
    // Not always the highlighted item's own text: Greek shows the panel of its parent, Translate,
    // and the last item of the Effects menu shows one shared by several.
    std::string title;   // of the panel shown
  };
  // The way into a menu decides the panel. Alt+E opens the pull-down with its first item
  // highlighted, hence "Reverse", while F10 and Right only highlight Effects in the action bar,
  // hence "The Effects menu". The last row sends no F1: five Tabs reach the Help button of the
  // Open dialog and the space presses it.
  const Case cases[] = {
      {"key alt+f\nkey F1\n", "Open..."},
      {"key alt+e\nkey F1\n", "Reverse"},
      {"key alt+e\nkey End\nkey F1\n", "No Spaces, No Vowels, Grawlix and others"},
      {"key alt+e\nkey t\nkey F1\n", "Translate"},  // Greek, in the cascaded pull-down
      {"key F10\nkey Right\nkey F1\n", "The Effects menu"},
      {"key ctrl+o\nkey F1\n", "Open..."},
      {"key ctrl+o\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey space\n", "Open..."},
  };
  // Each case gets a fresh directory and program. A failed ASSERT ends the whole loop, whereas a
  // failed EXPECT lets the remaining cases run.
  for (const Case& c : cases) {
    RunDirectory dir;
    ASSERT_TRUE(dir.Ok());
    dir.WriteWorkFile("hw.txt", "Hello World\n");
    // The snapshot is requested after the case's own keys, while the help window is still open.
    const ProgramRun run = RunQuipsy(dir, {{"hw.txt"}, c.script + "screen\n", ""});
    ASSERT_EQ(run.failure, "") << run.err;
    // The leading newline is essential. With hw.txt loaded the main window's header also begins
    // "--- Quipsy - ", but it is the very start of the output and has no newline before it. A
    // second `screen` in a script would break this, as the main window's header would then match.
    const size_t help = run.screen.find("\n--- Quipsy - ");  // the help window's title names the panel
    ASSERT_NE(help, std::string::npos) << c.script << run.screen;
    // The title must stand right after the double-line frame and be followed by a space, as in "║
    // Reverse ". Searching from the help window's header onwards keeps the main window's lines
    // out, and the pull-downs have single-line frames. The script in the message tells which case
    // failed.
    EXPECT_NE(run.screen.find("\u2551 " + c.title + " ", help), std::string::npos) << c.script << run.screen;
    EXPECT_EQ(run.out, "");
  }
}

// Yields names such as Quipsy/ScreenTest.SnapshotIsExact/TypedTextThenGreek, so a single row can
// be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Quipsy, ScreenTest, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<ScreenCase>& info) { return info.param.name; });

}  // namespace
