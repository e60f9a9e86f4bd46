// Whole runs of the program: command line, script and clock in; standard
// output, standard error, exit code and the files of the working directory
// out, each compared byte for byte.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "faketime_library.h"
#include "program_exit.h"
#include "program_run.h"
#include "tagline_oracle.h"

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// A Case that sets no clock of its own gets this one, and the seed is its seconds since 1970,
// 1704164645. Index 5 counts from zero over kTags with the empty line left out, which gives
// "Without coffee, this tagline would be just a tag.". Changing the time, or the number or order
// of the taglines, moves that draw and breaks the hand-made bytes of the cases that rely on it.
constexpr const char* kClock = "2024-01-02 03:04:05";  // with 7 taglines the first draw picks index 5
// The tail of the "Bad option: " and "Too many arguments: " lines. Standard error is compared
// whole, so this must match the program's text to the byte. The --help text begins with a
// lower-case "quipsy" instead and can't be checked against this string.
constexpr const char* kUsage =
    "Usage: QUIPSY [/?] [/AUTO] [/JH3] [/CLIP] [/WORDWRAP[-|+]] [/LENGTH:n] [/PREFIX:str] [Tagfile]";

// Seven taglines on nine lines: a CR LF line end, an empty line, tabs, runs
// of blanks, leading and trailing blanks and no line break at the end.
const std::string kTags =
    "Hello World, this tagline is long enough to wrap twice.\n"
    "Cool dude, nice site! Visit again when the coffee is ready.\r\n"
    "\n"
    "No vowels, ye say? Then read this line out loud, if you can.\n"
    "A tagline with\ttabs and  double  spaces between its words.\n"
    "TAG 42: The answer is short, the question is considerably longer.\n"
    "Without coffee, this tagline would be just a tag.\n"
    "  Two leading blanks and trailing ones too  ";

// The digit makes each file's bytes different, "taken 3\n" for jh3.rep, so a file that was
// overwritten or swapped with another shows up in the comparison after the run.
std::string ExistingRepContent(int digit) { return "taken " + std::to_string(digit) + "\n"; }

// Takes up every name from jh0.rep to jh9.rep, so a write to a jh file finds no free one. The tag
// file is not among them: a case that uses this has to add its own.
Files TenRepFiles() {
  Files files;
  for (int digit = 0; digit <= 9; ++digit) {
    files.emplace_back("jh" + std::to_string(digit) + ".rep", ExistingRepContent(digit));
  }
  return files;
}

// One row of the table: what goes into a run and what must come out. The defaults describe the
// plainest run, kTags in tags.txt under kClock with the tagline going to standard output and exit
// code kWritten, so a row names only what differs. The rows use designated initializers, which
// must follow the order of declaration, so moving a field here means reordering the rows that set
// it.
struct Case {
  // Becomes the last part of the test's name, so it must be unique, not empty, and made of
  // letters, digits and underscores only, as GoogleTest requires.
  std::string name = "";
  // Handed to the program as they stand: "{work}" is not replaced here, so a file in the working
  // directory is given by its relative name.
  std::vector<std::string> args = {};
  std::string script = "";             // PM_INPUT lines
  // A file with one tagline, or with identical ones, gives the same text whatever the draw, so
  // such cases can leave this empty and also run where faketime is missing. A case with a random
  // effect such as line noise needs a fixed time even with one tagline.
  std::string clock = kClock;          // empty: real clock (only where the result cannot depend on it)
  // Also the state expected afterwards: each of these files must still be there with the same
  // bytes. A row that sets this replaces the default list, so it has to name tags.txt again if the
  // run needs it.
  Files files = {{"tags.txt", kTags}};  // the working directory before the run
  // May differ from the file in args. The cases that open b.txt in the dialog name b.txt here, and
  // the one with the overlong line names a short file that holds the taglines left once that line
  // is dropped.
  std::string oracleFile = "tags.txt";  // what the oracle loads; empty: no taglines
  // Nothing derives this from args, so the two must be kept in step by hand: /WORDWRAP /LENGTH:20
  // "/PREFIX:> " is {1, 20, "> "}. /LENGTH:-1 is 4294967295u, which is -1 in 32 unsigned bits, a
  // length no text here reaches. The code page in it also decides the one the program runs under.
  OutputSettings settings = {};
  // Needed wherever the script changes the text, in the order of its keys. Null means the tagline
  // goes out as it was drawn. It is not called when writes is false.
  std::function<void(TaglineOracle&)> steps = nullptr;  // the script's commands, mirrored
  // Unset and empty are different: unset leaves the oracle's answer unchecked, while an empty
  // string demands that it be no bytes at all, as when word wrap meets the empty text of a missing
  // file.
  std::optional<std::string> golden = std::nullopt;     // the written bytes, worked out by hand
  // When false the oracle is not asked, so steps, golden and oracleFile have no effect, standard
  // output must stay empty and no file may be added.
  bool writes = true;                  // false: nothing is written at all
  // Also chooses the line ends: LF for standard output, CR LF for a jh?.rep file.
  std::string target = "";             // "": standard output; else the jh?.rep file written
  // The whole of standard error in order, without the line ends, which the test adds. An empty
  // list means that nothing at all may appear there.
  std::vector<std::string> errLines = {};  // "{work}" stands for the working directory
  // Must be set along with writes = false, because the default stands for a tagline that was
  // written.
  int exitCode = program_exit::kWritten;
  // The expected output is then empty even with writes left true, since no one can collect the
  // bytes.
  bool closedStdout = false;          // standard output is a pipe nobody reads
  // Here too the captured output must be empty. A case can still name a target, as when the full
  // device refuses the first try and a jh file takes the second.
  std::string stdoutPath = "";        // standard output goes to this file (/dev/full)
  // The case that uses it allows 1000 bytes for a tagline of 3000, so the write must fail partway.
  // With writes false the comparison of files then also proves that no partial jh0.rep stays
  // behind.
  long fileSizeLimit = 0;            // bytes a file may hold, 0: no limit
  // With this set, /AUTO must still write, as it needs no window, while a run that would open one
  // must end with an error line.
  bool chooseDisplay = false;         // no PM_DRIVER: the program chooses (there is no DISPLAY or TERM)
  std::vector<std::string> env = {};   // more variables; "{work}" stands for the working directory
  // Needed by cases that count on an empty text without a file. The right-aligned empty text comes
  // to exactly 76 blanks only when no tagline was loaded by default.
  bool outsideBuild = false;          // no bundled collection to default to
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Without it a failure would print the struct's raw bytes instead of the case's name.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Applies the commands from left to right, each to the text the one before it left: {1114, 1113}
// is Effect(1114), then Effect(1113). The list must therefore follow the order of the keys in the
// script.
void Effects(TaglineOracle& oracle, std::initializer_list<uint32_t> commands) {
  for (uint32_t command : commands) oracle.Effect(command);
}

// Builds the table that RunCaseTest runs through. In the scripts one Return often answers one
// thing: in OpenMissingFileKeepsTagline the first sends the name, the second closes the "File not
// found" box, Escape leaves the dialog and the last Return writes the tagline. Leaving one out
// would send the later keys to the wrong window.
std::vector<Case> Cases() {
  // Shared by a case that writes to standard output and one that writes a jh file, which differ
  // only in line ends. "Without coffee, this" is exactly 20 characters, so it fills the first
  // line; the blank after it and the prefix don't count. "tagline would be" is 16, and " just"
  // would make it 21, so the line breaks there.
  const OutputSettings wrap20{1, 20, "> "};
  // Some literals are split, as in "\x60" "ello", because a hex escape takes in every hex digit
  // that follows and would swallow the "e". The text with a NUL inside passes its length, 14, to
  // the string constructor; without it the string would end at the NUL and the case would no
  // longer show that the tagline stops there.
  std::vector<Case> cases = {
      // /AUTO: the tagline the seed gives, formatted by the options.
      {.name = "AutoPicksSeededTagline", .args = {"/AUTO", "tags.txt"},
       .golden = "Without coffee, this tagline would be just a tag.\n"},
      {.name = "AutoOtherClock", .args = {"/AUTO", "tags.txt"}, .clock = "2001-09-09 01:46:40",
       .golden = "A tagline with\ttabs and  double  spaces between its words.\n"},
      {.name = "AutoNextSecondCrLfLine", .args = {"/AUTO", "tags.txt"}, .clock = "2024-01-02 03:04:06",
       .golden = "Cool dude, nice site! Visit again when the coffee is ready.\n"},
      {.name = "AutoYear2030", .args = {"/AUTO", "tags.txt"}, .clock = "2030-06-15 12:00:00"},
      {.name = "AutoYear1999", .args = {"/AUTO", "tags.txt"}, .clock = "1999-12-31 23:59:59"},
      {.name = "AutoWrapLengthPrefix", .args = {"/AUTO", "/WORDWRAP", "/LENGTH:20", "/PREFIX:> ", "tags.txt"},
       .settings = wrap20, .golden = "> Without coffee, this \n> tagline would be \n> just a tag.\n"},
      {.name = "AutoWrapLengthZero", .args = {"/AUTO", "/WORDWRAP", "/LENGTH:0", "tags.txt"},
       .clock = "2001-09-09 01:46:40", .settings = {1, 0, nullptr},
       .golden = "A \ntagline \nwith\t\ntabs \nand  \ndouble  \nspaces \nbetween \nits \nwords.\n"},
      {.name = "AutoWrapDefaultLength", .args = {"/AUTO", "/WORDWRAP", "tags.txt"}, .clock = "2030-06-15 12:00:00",
       .settings = {1, 76, nullptr}},
      {.name = "AutoWrapLeadingBlanks", .args = {"/AUTO", "/WORDWRAP+", "/LENGTH=12", "tags.txt"},
       .clock = "1970-01-01 00:00:27", .settings = {1, 12, nullptr}},
      {.name = "AutoPrefixWithoutWrap", .args = {"/AUTO", "/LENGTH:10", "/PREFIX:#", "tags.txt"},
       .settings = {0, 10, "#"}, .golden = "#Without coffee, this tagline would be just a tag.\n"},
      {.name = "AutoWrapUnlimitedLength", .args = {"/AUTO", "/WORDWRAP", "/LENGTH:-1", "tags.txt"},
       .settings = {1, 4294967295u, nullptr}, .golden = "Without coffee, this tagline would be just a tag.\n"},
      {.name = "AutoOptionsRunTogether", .args = {"/auto/wordwrap/length:30", "tags.txt"},
       .clock = "2001-09-09 01:46:40", .settings = {1, 30, nullptr}},
      {.name = "AutoDashSwitches", .args = {"-AUTO", "-prefix:>>", "tags.txt"}, .settings = {0, 76, ">>"}},
      {.name = "AutoWordwrapTwiceIsOff", .args = {"/AUTO", "/WORDWRAP", "/WORDWRAP", "/LENGTH:5", "tags.txt"},
       .settings = {0, 5, nullptr}, .golden = "Without coffee, this tagline would be just a tag.\n"},
      {.name = "AutoEmptyFile", .args = {"/AUTO", "empty.txt"}, .clock = "", .files = {{"empty.txt", "\n\n"}},
       .oracleFile = "empty.txt", .golden = "\n", .errLines = {"quipsy: {work}/empty.txt holds no tagline"},
       .exitCode = program_exit::kError},
      {.name = "AutoDoubleDashEndsOptions", .args = {"-auto", "--", "-x.txt"}, .clock = "",
       .files = {{"-x.txt", "dash file\n"}}, .oracleFile = "-x.txt", .golden = "dash file\n"},
      {.name = "AutoBundledSample", .args = {"/AUTO", "/WORDWRAP", QUIPSY_SOURCE_DIR "/examples/taglines.txt"},
       .files = {}, .oracleFile = QUIPSY_SOURCE_DIR "/examples/taglines.txt", .settings = {1, 76, nullptr}},
      // The bundled collection in a UTF-8 run, wrapped by display columns:
      // these clocks pick a Cyrillic line, one of emoji and one of CJK.
      {.name = "AutoBundledSampleUtf8Cyrillic",
       .args = {"/AUTO", "/WORDWRAP", "/LENGTH:20", QUIPSY_SOURCE_DIR "/examples/taglines.txt"},
       .clock = "2024-01-02 03:04:12", .files = {}, .oracleFile = QUIPSY_SOURCE_DIR "/examples/taglines.txt",
       .settings = {1, 20, nullptr, text::CodePage::kUtf8}},
      {.name = "AutoBundledSampleUtf8Emoji",
       .args = {"/AUTO", "/WORDWRAP", "/LENGTH:6", QUIPSY_SOURCE_DIR "/examples/taglines.txt"},
       .clock = "2024-01-02 03:04:14", .files = {}, .oracleFile = QUIPSY_SOURCE_DIR "/examples/taglines.txt",
       .settings = {1, 6, nullptr, text::CodePage::kUtf8},
       // The hot beverage is two columns wide as well.
       .golden = "\xE2\x98\x95 + \n\xF0\x9F\x92\xBB = \n\xF0\x9F\x90\x9B\n"},
      {.name = "AutoBundledSampleUtf8Cjk",
       .args = {"/AUTO", "/WORDWRAP", "/LENGTH:8", QUIPSY_SOURCE_DIR "/examples/taglines.txt"},
       .clock = "2024-01-02 03:06:01", .files = {}, .oracleFile = QUIPSY_SOURCE_DIR "/examples/taglines.txt",
       .settings = {1, 8, nullptr, text::CodePage::kUtf8}},

      // Effects through their accelerators: literal bytes on one-line files.
      {.name = "CtrlGGreek", .args = {"hw.txt"}, .script = "key ctrl+g\nkey Return\n", .clock = "",
       .files = {{"hw.txt", "Hello World\n"}}, .oracleFile = "hw.txt", .steps = [](auto& o) { o.Effect(1121); },
       .golden = "\x60" "ello Wopl\xD0\n"},
      {.name = "CtrlALetterArt", .args = {"hi.txt"}, .script = "key ctrl+a\nkey Return\n", .clock = "",
       .files = {{"hi.txt", "Hi all\n"}}, .oracleFile = "hi.txt", .steps = [](auto& o) { o.Effect(1123); },
       .golden = "\x7C\x2D\x7C\xAD\x20\xA6\x6C\x6C\n"},
      {.name = "CtrlWWideScreen", .args = {"hw.txt"}, .script = "key ctrl+w\nkey Return\n", .clock = "",
       .files = {{"hw.txt", "Hello World\n"}}, .oracleFile = "hw.txt", .steps = [](auto& o) { o.Effect(1128); },
       .golden = "H e l l o   W o r l d \n"},
      {.name = "CtrlELocalEcho", .args = {"hw.txt"}, .script = "key ctrl+e\nkey Return\n", .clock = "",
       .files = {{"hw.txt", "Hello World\n"}}, .oracleFile = "hw.txt", .steps = [](auto& o) { o.Effect(1129); },
       .golden = "HHeelllloo  WWoorrlldd\n"},
      {.name = "CtrlNLineNoise", .args = {"hw.txt"}, .script = "key ctrl+n\nkey Return\n",
       .files = {{"hw.txt", "Hello, World!\n"}}, .oracleFile = "hw.txt", .steps = [](auto& o) { o.Effect(1130); },
       .golden = "Hdllo, World!\n"},
      {.name = "CtrlLLeft", .args = {"ab.txt"}, .script = "key ctrl+l\nkey Return\n", .clock = "",
       .files = {{"ab.txt", "   ab\n"}}, .oracleFile = "ab.txt", .steps = [](auto& o) { o.Effect(1117); },
       .golden = "ab   \n"},
      {.name = "CtrlCCentreWidth9", .args = {"/LENGTH:9", "abc.txt"}, .script = "key ctrl+c\nkey Return\n",
       .clock = "", .files = {{"abc.txt", "abc"}}, .oracleFile = "abc.txt", .settings = {0, 9, nullptr},
       .steps = [](auto& o) { o.Effect(1118); }, .golden = "   abc   \n"},
      {.name = "CtrlShiftCIsCentreToo", .args = {"/LENGTH:9", "abc.txt"}, .script = "key ctrl+shift+c\nkey Return\n",
       .clock = "", .files = {{"abc.txt", "abc"}}, .oracleFile = "abc.txt", .settings = {0, 9, nullptr},
       .steps = [](auto& o) { o.Effect(1118); }, .golden = "   abc   \n"},
      {.name = "CtrlRRightWidth9", .args = {"/LENGTH:9", "abc.txt"}, .script = "key ctrl+r\nkey Return\n",
       .clock = "", .files = {{"abc.txt", "abc"}}, .oracleFile = "abc.txt", .settings = {0, 9, nullptr},
       .steps = [](auto& o) { o.Effect(1119); }, .golden = "      abc\n"},
      {.name = "CtrlRDefaultWidthOnEmptyText", .args = {}, .script = "key ctrl+r\nkey Return\n", .clock = "",
       .files = {}, .oracleFile = "", .steps = [](auto& o) { o.Effect(1119); }, .golden = std::string(76, ' ') + "\n",
       .outsideBuild = true},

      // The same accelerators on the seeded tagline, by the oracle.
      {.name = "CtrlGOnSeeded", .args = {"tags.txt"}, .script = "key ctrl+g\nkey Return\n",
       .steps = [](auto& o) { o.Effect(1121); }},
      {.name = "CtrlAOnSeeded", .args = {"tags.txt"}, .script = "key ctrl+a\nkey Return\n",
       .clock = "2001-09-09 01:46:40", .steps = [](auto& o) { o.Effect(1123); }},
      {.name = "CtrlNOnSeeded", .args = {"tags.txt"}, .script = "key ctrl+n\nkey Return\n",
       .clock = "2030-06-15 12:00:00", .steps = [](auto& o) { o.Effect(1130); }},
      {.name = "CtrlCOnSeededWrapped", .args = {"/WORDWRAP", "/LENGTH:60", "tags.txt"},
       .script = "key ctrl+c\nkey Return\n", .settings = {1, 60, nullptr}, .steps = [](auto& o) { o.Effect(1118); }},
      {.name = "CtrlROnSeededLeadingBlanks", .args = {"/LENGTH:50", "tags.txt"}, .script = "key ctrl+r\nkey Return\n",
       .clock = "1970-01-01 00:00:27", .settings = {0, 50, nullptr}, .steps = [](auto& o) { o.Effect(1119); }},
      {.name = "CtrlLOnSeededLeadingBlanks", .args = {"tags.txt"}, .script = "key ctrl+l\nkey Return\n",
       .clock = "1970-01-01 00:00:27", .steps = [](auto& o) { o.Effect(1117); }},
      {.name = "AcceleratorsOneAfterAnother", .args = {"/WORDWRAP", "/LENGTH:40", "/PREFIX:| ", "tags.txt"},
       .script = "key ctrl+n\nkey ctrl+g\nkey ctrl+w\nkey ctrl+e\nkey ctrl+n\nkey ctrl+l\nkey Return\n",
       .settings = {1, 40, "| "}, .steps = [](auto& o) { Effects(o, {1130, 1121, 1128, 1129, 1130, 1117}); }},

      // The Effects menu: Alt+E, then mnemonics or arrows.
      {.name = "MenuCaseBiff", .args = {"hw.txt"}, .script = "key alt+e\nkey c\nkey b\nkey Return\n",
       .files = {{"hw.txt", "hello world\n"}}, .oracleFile = "hw.txt", .steps = [](auto& o) { o.Effect(1115); },
       .golden = "HelLo WORld\n"},
      {.name = "MenuTranslateKoolDude", .args = {"c.txt"}, .script = "key alt+e\nkey t\nkey k\nkey Return\n",
       .clock = "", .files = {{"c.txt", "Cool dude, nice site!\n"}}, .oracleFile = "c.txt",
       .steps = [](auto& o) { o.Effect(1122); }, .golden = "K00l dud3, n1k3 z1t3!\n"},
      {.name = "MenuTranslateSpellIt", .args = {"t.txt"}, .script = "key alt+e\nkey t\nkey s\nkey Return\n",
       .clock = "", .files = {{"t.txt", "TAG 42\n"}}, .oracleFile = "t.txt", .steps = [](auto& o) { o.Effect(1124); },
       .golden = "TeAyGi 42\n"},
      {.name = "MenuNoVowels", .args = {"v.txt"}, .script = "key alt+e\nkey v\nkey Return\n", .clock = "",
       .files = {{"v.txt", "No vowels, ye say?\n"}}, .oracleFile = "v.txt", .steps = [](auto& o) { o.Effect(1126); },
       .golden = "N vwls,  s?\n"},
      {.name = "MenuNoSpaces", .args = {"v.txt"}, .script = "key alt+e\nkey s\nkey Return\n", .clock = "",
       .files = {{"v.txt", "No vowels, ye\tsay?\n"}}, .oracleFile = "v.txt", .steps = [](auto& o) { o.Effect(1125); },
       .golden = "Novowels,yesay?\n"},
      {.name = "MenuGrawlix", .args = {"g.txt"}, .script = "key alt+e\nkey exclam\nkey Return\n",
       .files = {{"g.txt", "Hello big world\n"}}, .oracleFile = "g.txt", .steps = [](auto& o) { o.Effect(1127); },
       .golden = "Hello !&& world\n"},
      {.name = "MenuArrowsWrapToLineNoise", .args = {"hw.txt"}, .script = "key alt+e\nkey Up\nkey Return\nkey Return\n",
       .files = {{"hw.txt", "Hello, World!\n"}}, .oracleFile = "hw.txt", .steps = [](auto& o) { o.Effect(1130); },
       .golden = "Hdllo, World!\n"},
      {.name = "MenuArrowsIntoCaseUpper", .args = {"tags.txt"},
       .script = "key alt+e\nkey Down\nkey Down\nkey Right\nkey Down\nkey Return\nkey Return\n",
       .steps = [](auto& o) { o.Effect(1112); }},
      {.name = "MenuReverseWords", .args = {"tags.txt"}, .script = "key alt+e\nkey r\nkey w\nkey Return\n",
       .steps = [](auto& o) { o.Effect(1105); }},
      {.name = "MenuReverseAlphaOnly", .args = {"tags.txt"}, .script = "key alt+e\nkey r\nkey o\nkey Return\n",
       .clock = "2001-09-09 01:46:40", .steps = [](auto& o) { o.Effect(1103); }},
      {.name = "MenuCaseCapitaliseThenSwap", .args = {"tags.txt"},
       .script = "key alt+e\nkey c\nkey c\nkey alt+e\nkey c\nkey s\nkey Return\n",
       .steps = [](auto& o) { Effects(o, {1114, 1113}); }},
      {.name = "MenuOneAfterAnother", .args = {"/WORDWRAP", "/LENGTH:30", "tags.txt"},
       .script = "key alt+e\nkey c\nkey b\nkey alt+e\nkey r\nkey l\nkey alt+e\nkey t\nkey l\n"
                 "key alt+e\nkey l\nkey alt+e\nkey w\nkey Return\n",
       .clock = "2030-06-15 12:00:00", .settings = {1, 30, nullptr},
       .steps = [](auto& o) { Effects(o, {1115, 1104, 1123, 1129, 1128}); }},
      {.name = "MenuAndAcceleratorsMixed", .args = {"tags.txt"},
       .script = "key ctrl+n\nkey alt+e\nkey c\nkey b\nkey ctrl+a\nkey alt+e\nkey exclam\nkey Return\n",
       .clock = "1999-12-31 23:59:59", .steps = [](auto& o) { Effects(o, {1130, 1115, 1123, 1127}); }},

      // Random Tag and Random Effect buttons through their mnemonics.
      {.name = "AltTRandomTag", .args = {"tags.txt"}, .script = "key alt+t\nkey alt+w\n",
       .steps = [](auto& o) { o.RandomTag(); }},
      {.name = "AltTThreeTimes", .args = {"tags.txt"}, .script = "key alt+t\nkey alt+t\nkey alt+t\nkey alt+w\n",
       .clock = "2001-09-09 01:46:40", .steps = [](auto& o) { o.RandomTag(); o.RandomTag(); o.RandomTag(); }},
      // Random Tag on the item that is selected already still shows its text.
      {.name = "AltTOnTheSelectedItemUndoesTheEffect", .args = {"hw.txt"}, .script = "key ctrl+w\nkey alt+t\nkey alt+w\n",
       .files = {{"hw.txt", "Hello World\n"}}, .oracleFile = "hw.txt",
       .steps = [](auto& o) { o.Effect(1128); o.RandomTag(); }, .golden = "Hello World\n"},
      {.name = "AltRRandomEffect", .args = {"tags.txt"}, .script = "key alt+r\nkey alt+w\n",
       .steps = [](auto& o) { o.RandomEffect(); }},
      {.name = "AltRRandomEffectsAndTags", .args = {"/WORDWRAP", "/LENGTH:25", "tags.txt"},
       .script = "key alt+r\nkey alt+r\nkey alt+t\nkey alt+r\nkey ctrl+g\nkey alt+r\nkey alt+r\nkey alt+w\n",
       .clock = "1999-12-31 23:59:59", .settings = {1, 25, nullptr}, .steps = [](auto& o) {
         // One call for each key before the closing alt+w, in the script's order. A key added to
         // the script needs its call at the same place here.
         o.RandomEffect();
         o.RandomEffect();
         // Random Tag shows a tagline's plain text again, so what the two effects above did to the
         // text is gone from here on.
         o.RandomTag();
         o.RandomEffect();
         // Stands for the ctrl+g in the middle of the script, a fixed command between random ones.
         o.Effect(1121);
         o.RandomEffect();
         o.RandomEffect();
       }},

      // Typed text goes through effects and out like a loaded tagline.
      {.name = "TypedTextGreek", .args = {}, .script = "type Hello World\nkey ctrl+g\nkey Return\n", .clock = "",
       .files = {}, .oracleFile = "",
       .steps = [](auto& o) {
         // No tag file is loaded, so the oracle starts out with an empty text. The typed words
         // have to be set before the effect, which works on the current text.
         o.SetText("Hello World");
         o.Effect(1121);
       },
       .golden = "\x60" "ello Wopl\xD0\n", .outsideBuild = true},
      {.name = "TypedTextCodePage850", .args = {}, .script = "type 5\xC2\xA3 caf\xC3\xA9\nkey Return\n", .clock = "",
       .files = {}, .oracleFile = "",
       .steps = [](auto& o) { o.SetText("5\x9C caf\x82"); }, .golden = "5\x9C caf\x82\n", .outsideBuild = true},
      {.name = "TypedAtEndOfSeeded", .args = {"tags.txt"}, .script = "key End\ntype  (sic)\nkey alt+w\n",
       .steps = [](auto& o) { o.SetText(o.Text() + " (sic)"); },
       .golden = "Without coffee, this tagline would be just a tag. (sic)\n"},

      // Loaded bytes pass through unchanged; long texts are kept whole.
      {.name = "AutoCodePage850BytesAndNul", .args = {"/AUTO", "cp.txt"}, .clock = "",
       .files = {{"cp.txt", std::string("caf\x82 \xE9t\xE9\0junk\n", 14)}}, .oracleFile = "cp.txt",
       .golden = "caf\x82 \xE9t\xE9\n"},
      {.name = "LongLineLetterArt", .args = {"long.txt"}, .script = "key ctrl+a\nkey Return\n", .clock = "",
       .files = {{"long.txt", std::string(3000, 'x') + " " + std::string(2000, 'A') + "\n"}},
       .oracleFile = "long.txt", .steps = [](auto& o) { o.Effect(1123); }, .golden = [] {
         // The effect turns each x into one byte but each A into three characters, so the text
         // grows from 5001 bytes to 9001, plus the line end. That growth is what the case is for:
         // a result cut to the size of the input would fail.
         std::string art(3000, '\x9E');
         art += ' ';
         // The literal holds three characters, since the doubled backslash is one.
         for (int i = 0; i < 2000; ++i) art += "/-\\";
         return art + "\n";
       }()},
      {.name = "CentreWithUnlimitedLengthChangesNothing", .args = {"/LENGTH:-1", "abc.txt"},
       .script = "key ctrl+c\nkey ctrl+r\nkey Return\n", .clock = "", .files = {{"abc.txt", "abc\n"}},
       .oracleFile = "abc.txt", .settings = {0, 4294967295u, nullptr},
       .steps = [](auto& o) { Effects(o, {1118, 1119}); }, .golden = "abc\n"},

      // File, Open...: the first tagline of the new file; cancel or a missing
      // file leave the old one.
      {.name = "OpenLoadsFirstTagline", .args = {"a.txt"},
       .script = "key ctrl+o\nkey shift+End\ntype b.txt\nkey Return\nkey Return\n", .clock = "",
       .files = {{"a.txt", "first file\n"}, {"b.txt", "second one\nsecond two\n"}}, .oracleFile = "b.txt",
       .steps = [](auto& o) { o.SetText(o.Taglines()[0]); }, .golden = "second one\n"},
      // The list holds 32,767 taglines; the rest of a longer file is left out
      // with one line on standard error, not a box that would stop /AUTO.
      {.name = "AutoLoadsAtMostTheListsLimit", .args = {"/AUTO", "big.txt"}, .clock = "",
       .files = {{"big.txt", [] {
                    // The lines are all alike, so the draw can't change the result and the case
                    // needs no frozen clock.
                    std::string text;
                    for (int i = 0; i < 32767; ++i) text += "same\n";
                    // This is the one line past the limit. Without it the file would fit exactly
                    // and the line on standard error would not be due.
                    return text + "same\n";  // 32,768 lines
                  }()}},
       .oracleFile = "big.txt", .golden = "same\n",
       .errLines = {"quipsy: {work}/big.txt: only the first 32767 taglines were loaded; the rest of the file "
                     "was not"}},
      // A line longer than the line buffer's bound (64 MiB with its NUL) asks
      // "Too long"; Enter answers Yes, which drops that line and goes on.
      {.name = "AutoTooLongLineAsksAndDropsIt", .args = {"/AUTO", "long.txt"}, .clock = "",
       .files = {{"long.txt", "same\n" + std::string(64u << 20, 'x') + "\nsame\n"}, {"short.txt", "same\n"}},
       .oracleFile = "short.txt", .golden = "same\n",
       .errLines = {"Too long: Line 2 in \"{work}/long.txt\" is too long.  Continue?"}},
      {.name = "OpenCancelled", .args = {"a.txt"}, .script = "key ctrl+o\nkey Escape\nkey Return\n", .clock = "",
       .files = {{"a.txt", "first file\n"}}, .oracleFile = "a.txt", .golden = "first file\n"},
      // A name that names no file is refused by the dialog, which stays open
      // for another name or Cancel.
      {.name = "OpenMissingFileKeepsTagline", .args = {"a.txt"},
       .script = "key ctrl+o\nkey shift+End\ntype nothere.txt\nkey Return\nkey Return\nkey Escape\nkey Return\n",
       .clock = "", .files = {{"a.txt", "first file\n"}}, .oracleFile = "a.txt", .golden = "first file\n",
       .errLines = {"File not found: {work}/nothere.txt"}},
      {.name = "OpenMissingFileThenAnotherName", .args = {"a.txt"},
       .script = "key ctrl+o\ntype nothere.txt\nkey Return\nkey Return\ntype b.txt\nkey Return\nkey Return\n",
       .clock = "", .files = {{"a.txt", "first file\n"}, {"b.txt", "second one\nsecond two\n"}},
       .oracleFile = "b.txt", .steps = [](auto& o) { o.SetText(o.Taglines()[0]); }, .golden = "second one\n",
       .errLines = {"File not found: {work}/nothere.txt"}},
      {.name = "OpenNameFieldTypedOver", .args = {"a.txt"},
       .script = "key ctrl+o\ntype b.txt\nkey Return\nkey Return\n", .clock = "",
       .files = {{"a.txt", "first file\n"}, {"b.txt", "second one\nsecond two\n"}}, .oracleFile = "b.txt",
       .steps = [](auto& o) { o.SetText(o.Taglines()[0]); }, .golden = "second one\n"},
      {.name = "TabIntoComboTypesOver", .args = {"a.txt"}, .script = "key Tab\nkey shift+Tab\ntype X\nkey Return\n",
       .clock = "", .files = {{"a.txt", "first file\n"}}, .oracleFile = "a.txt",
       .steps = [](auto& o) { o.SetText("X"); }, .golden = "X\n"},

      // Keys typed ahead in one burst: the write happens at the Enter and
      // takes nothing typed after it; keys after Ctrl+O go to the dialog it
      // opens.
      {.name = "BurstKeysAfterEnterAreNotWritten", .args = {"empty.txt"}, .script = "key a b c Return x y z\n",
       .clock = "", .files = {{"empty.txt", ""}}, .oracleFile = "empty.txt", .steps = [](auto& o) { o.SetText("abc"); }, .golden = "abc\n"},
      {.name = "BurstKeysAfterCtrlOGoToTheFileDialog", .args = {"a.txt"},
       .script = "key ctrl+o b period t x t Return Return\n", .clock = "",
       .files = {{"a.txt", "first file\n"}, {"b.txt", "second one\nsecond two\n"}}, .oracleFile = "b.txt",
       .steps = [](auto& o) { o.SetText(o.Taglines()[0]); }, .golden = "second one\n"},

      // Editing chords where no accelerator takes them: Ctrl+Z undoes (an
      // effect too), Ctrl+X cuts and Alt+Backspace undoes that; in the file
      // dialog Ctrl+A and Ctrl+C select and copy, and Ctrl+V pastes in the
      // main window.
      {.name = "CtrlZUndoesAnEffect", .args = {"hw.txt"}, .script = "key ctrl+w\nkey ctrl+z\nkey Return\n",
       .clock = "", .files = {{"hw.txt", "Hello World\n"}}, .oracleFile = "hw.txt", .golden = "Hello World\n"},
      {.name = "CtrlXThenAltBackspaceUndoes", .args = {"hw.txt"},
       .script = "key End\nkey shift+Home\nkey ctrl+x\nkey alt+BackSpace\nkey End\ntype !\nkey Return\n",
       .clock = "", .files = {{"hw.txt", "Hello World\n"}}, .oracleFile = "hw.txt",
       .steps = [](auto& o) { o.SetText(o.Text() + "!"); }, .golden = "Hello World!\n"},
      {.name = "CopiedInTheFileDialogPastedInTheWindow", .args = {"hw.txt"},
       .script = "key ctrl+o\ntype b.txt\nkey ctrl+a\nkey ctrl+c\nkey Escape\nkey End\nkey ctrl+v\nkey Return\n",
       .clock = "", .files = {{"hw.txt", "Hello World\n"}}, .oracleFile = "hw.txt",
       .steps = [](auto& o) { o.SetText(o.Text() + "b.txt"); }, .golden = "Hello Worldb.txt\n"},

      // Help for a menu item, closed again: the keys go back to the window.
      {.name = "MenuHelpClosedThenAltWWrites", .args = {"hw.txt"}, .script = "key alt+f\nkey F1\nkey Escape\nkey alt+w\n",
       .clock = "", .files = {{"hw.txt", "Hello World\n"}}, .oracleFile = "hw.txt", .golden = "Hello World\n"},

      // Write targets.
      {.name = "EnterWrites", .args = {"tags.txt"}, .script = "key Return\n",
       .golden = "Without coffee, this tagline would be just a tag.\n"},
      {.name = "EscapeDoesNotEnd", .args = {"tags.txt"}, .script = "key Escape\nkey Return\n",
       .golden = "Without coffee, this tagline would be just a tag.\n"},
      {.name = "AltJThenWriteGoesToJh0", .args = {"tags.txt"}, .script = "key alt+j\nkey alt+w\n",
       .target = "jh0.rep"},
      {.name = "AltJThenAltSBackToStdout", .args = {"tags.txt"}, .script = "key alt+j\nkey alt+s\nkey alt+w\n"},
      {.name = "JhSkipsExistingFiles", .args = {"/WORDWRAP", "/LENGTH:20", "/PREFIX:> ", "tags.txt"},
       .script = "key alt+j\nkey alt+w\n",
       .files = {{"tags.txt", kTags}, {"jh0.rep", "first\r\n"}, {"jh1.rep", ""}, {"jh3.rep", "third\n"}},
       .settings = wrap20, .golden = "> Without coffee, this \r\n> tagline would be \r\n> just a tag.\r\n",
       .target = "jh2.rep"},
      // Tab onto the radio buttons moves the focus without changing the choice.
      {.name = "Jh3TabOverTheRadioButtonsKeepsTheChoice", .args = {"/JH3", "tags.txt"},
       .script = "key Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey shift+Tab\nkey Return\n", .target = "jh0.rep"},
      {.name = "TabToARadioButtonThenSpaceSelectsIt", .args = {"tags.txt"},
       .script = "key Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey space\nkey Return\n", .target = "jh0.rep"},
      {.name = "Jh3OptionWrites", .args = {"/JH3", "tags.txt"}, .script = "key Return\n", .target = "jh0.rep"},
      {.name = "AutoJh3FindsNextFreeName", .args = {"/AUTO", "/JH3", "tags.txt"},
       .files = {{"tags.txt", kTags}, {"jh0.rep", "zero"}, {"jh1.rep", "one\r\n"}}, .target = "jh2.rep"},
      {.name = "AllTenTakenBoxThenStdout", .args = {"tags.txt"},
       .script = "key alt+j\nkey alt+w\nkey Return\nkey alt+s\nkey alt+w\n", .files = [] {
         // The first alt+w finds no free name and raises the box, which Return closes. Alt+S then
         // goes back to standard output and the second alt+w writes there, so the window must have
         // survived the failure.
         Files files = TenRepFiles();
         // Setting files replaced the default list, so the tag file has to be put back. Its place
         // doesn't matter, as the expected files are sorted before they are compared.
         files.emplace_back("tags.txt", kTags);
         return files;
       }(),
       .errLines = {"File error: Too many JH?.REP files"}},
      {.name = "AllTenTakenWindowStays", .args = {"tags.txt"}, .script = "key alt+j\nkey Return\n", .files = [] {
         // Here the script ends at the box, so the window closes without having written, which is
         // kClosed and not kError.
         Files files = TenRepFiles();
         files.emplace_back("tags.txt", kTags);
         return files;
       }(),
       .writes = false, .errLines = {"File error: Too many JH?.REP files"}, .exitCode = program_exit::kClosed},
      // /AUTO is a command: it ends with the box's line instead of opening the window.
      {.name = "AutoJh3AllTenTaken", .args = {"/AUTO", "/JH3", "tags.txt"}, .script = "key alt+s\nkey alt+w\n",
       .files = [] {
         // The script holds keys that would write to standard output if a window opened. As writes
         // is false, any output from them would fail the case, which proves that /AUTO ended
         // without a window.
         Files files = TenRepFiles();
         files.emplace_back("tags.txt", kTags);
         return files;
       }(),
       .writes = false, .errLines = {"File error: Too many JH?.REP files"}, .exitCode = program_exit::kError},

      // Ending without writing: nothing written.
      {.name = "ScriptEndsWithoutWriting", .args = {"tags.txt"}, .script = "key ctrl+g\n", .writes = false,
       .exitCode = program_exit::kClosed},
      {.name = "NoArgumentsNoInput", .args = {}, .clock = "", .files = {}, .writes = false,
       .exitCode = program_exit::kClosed},

      // Without a file the default one: QUIPSY_TAGFILE first, then the
      // user's collection, then the bundled one.
      {.name = "AutoDefaultFromVariable", .args = {"/AUTO"}, .files = {{"mine.txt", kTags}},
       .oracleFile = "mine.txt", .env = {"QUIPSY_TAGFILE={work}/mine.txt"}},
      {.name = "AutoDefaultFromUserCollection", .args = {"/AUTO"},
       .files = {{".local/share/quipsy/taglines.txt", kTags}}, .oracleFile = ".local/share/quipsy/taglines.txt"},
      {.name = "AutoDefaultBundled", .args = {"/AUTO"}, .files = {},
       .oracleFile = QUIPSY_SOURCE_DIR "/examples/taglines.txt"},
      {.name = "AutoNoFileAndNoDefault", .args = {"/AUTO"}, .clock = "", .files = {}, .oracleFile = "",
       .golden = "\n", .errLines = {"quipsy: no tag file was given, and there is no default one (see quipsy --help)"},
       .exitCode = program_exit::kError, .outsideBuild = true},

      // Nothing to show on: one line and an error, never a silent fallback.
      {.name = "NothingToShow", .args = {"tags.txt"}, .clock = "", .writes = false,
       .errLines = {"quipsy: there is no X display or terminal to show the window on; quipsy /AUTO writes a tagline "
                     "without one"},
       .exitCode = program_exit::kError, .chooseDisplay = true},
      {.name = "NothingToShowBadOption", .args = {"/bogus"}, .clock = "", .writes = false,
       .errLines = {std::string("Bad option: ") + kUsage}, .exitCode = program_exit::kError,
       .chooseDisplay = true},
      {.name = "NothingToShowAutoStillWrites", .args = {"/AUTO", "tags.txt"}, .chooseDisplay = true},
      {.name = "F3Closes", .args = {"tags.txt"}, .script = "key F3\nkey Return\n", .writes = false,
       .exitCode = program_exit::kClosed},
      {.name = "FocusedButtonTakesEnter", .args = {"tags.txt"}, .script = "key alt+t\nkey Return\n",
       .writes = false, .exitCode = program_exit::kClosed},

      // Failed writes: with /AUTO one line and an error; in the window a box,
      // and the window stays for another try.
      {.name = "AutoClosedStdout", .args = {"/AUTO", "tags.txt"},
       .errLines = {"File error: Broken pipe. \"standard output\"."}, .exitCode = program_exit::kError,
       .closedStdout = true},
      {.name = "AutoFullDevice", .args = {"/AUTO", "tags.txt"},
       .errLines = {"File error: There is not enough space on the disk. \"standard output\"."},
       .exitCode = program_exit::kError, .stdoutPath = "/dev/full"},
      {.name = "FullDeviceThenJhFile", .args = {"tags.txt"}, .script = "key Return\nkey Return\nkey alt+j\nkey alt+w\n",
       .target = "jh0.rep",
       .errLines = {"File error: There is not enough space on the disk. \"standard output\"."},
       .stdoutPath = "/dev/full"},
      {.name = "AutoJhFileTooLargeIsRemoved", .args = {"/AUTO", "/JH3", "long.txt"}, .clock = "",
       .files = {{"long.txt", std::string(3000, 'x') + "\n"}}, .writes = false,
       .errLines = {"File error: The file is too large. \"jh0.rep\"."}, .exitCode = program_exit::kError,
       .fileSizeLimit = 1000},

      // Command-line errors: the box on standard error.
      {.name = "BadOption", .args = {"/bogus", "tags.txt"}, .clock = "", .writes = false,
       .errLines = {std::string("Bad option: ") + kUsage}, .exitCode = program_exit::kError},
      {.name = "BadOptionSignIsNotEquals", .args = {"/auto=1", "tags.txt"}, .clock = "", .writes = false,
       .errLines = {std::string("Bad option: ") + kUsage}, .exitCode = program_exit::kError},
      {.name = "BadOptionHelpNotFirst", .args = {"/AUTO", "/?"}, .clock = "", .writes = false,
       .errLines = {std::string("Bad option: ") + kUsage}, .exitCode = program_exit::kError},
      {.name = "BadOptionStopsBeforeLaterOptions", .args = {"/?x", "/AUTO", "tags.txt"}, .clock = "",
       .writes = false, .errLines = {std::string("Bad option: ") + kUsage}, .exitCode = program_exit::kError},
      {.name = "TwoFileNames", .args = {"tags.txt", "other.txt"}, .clock = "", .writes = false,
       .errLines = {std::string("Too many arguments: ") + kUsage}, .exitCode = program_exit::kError},
      {.name = "OtherSwitchCharIsFileName", .args = {"-auto", "/jh3", "tags.txt"}, .clock = "", .writes = false,
       .errLines = {std::string("Too many arguments: ") + kUsage}, .exitCode = program_exit::kError},

      // A mistyped absolute path is a file that cannot be opened, not an option.
      {.name = "AutoMistypedAbsolutePathIsAFileError", .args = {"/AUTO", "/nonexistent-quipsy-dir/tagz.txt"},
       .clock = "", .oracleFile = "", .golden = "\n",
       .errLines = {"File error: The system cannot find the file specified. \"/nonexistent-quipsy-dir/tagz.txt\"."},
       .exitCode = program_exit::kError},
      {.name = "AutoMistypedKeywordAfterAnOptionStaysBadOption", .args = {"/AUTO/LENGHT:60", "tags.txt"},
       .clock = "", .writes = false, .errLines = {std::string("Bad option: ") + kUsage},
       .exitCode = program_exit::kError},

      // A missing file: the box, then the empty text, and /AUTO reports the failure.
      {.name = "AutoMissingFile", .args = {"/AUTO", "missing.txt"}, .clock = "", .oracleFile = "",
       .golden = "\n",
       .errLines = {"File error: The system cannot find the file specified. \"{work}/missing.txt\"."},
       .exitCode = program_exit::kError},
      {.name = "AutoMissingFilePrefix", .args = {"/AUTO", "/PREFIX:> ", "missing.txt"}, .clock = "",
       .oracleFile = "", .settings = {0, 76, "> "}, .golden = "> \n",
       .errLines = {"File error: The system cannot find the file specified. \"{work}/missing.txt\"."},
       .exitCode = program_exit::kError},
      {.name = "AutoMissingFileWrapWritesNothing", .args = {"/AUTO", "/WORDWRAP", "missing.txt"}, .clock = "",
       .oracleFile = "", .settings = {1, 76, nullptr}, .golden = "",
       .errLines = {"File error: The system cannot find the file specified. \"{work}/missing.txt\"."},
       .exitCode = program_exit::kError},
      {.name = "MissingFileThenWindow", .args = {"missing.txt"}, .script = "key Return\ntype typed\nkey Return\n",
       .clock = "", .oracleFile = "", .steps = [](auto& o) { o.SetText("typed"); }, .golden = "typed\n",
       .errLines = {"File error: The system cannot find the file specified. \"{work}/missing.txt\"."}},

      // /? shows help and ignores every other argument.
      {.name = "HelpIgnoresTagFile", .args = {"/?", "tags.txt", "/AUTO"}, .script = "key alt+w\n",
       .oracleFile = "", .golden = "\n"},
      {.name = "DashHelpAloneCloses", .args = {"-?"}, .clock = "", .files = {}, .writes = false,
       .exitCode = program_exit::kClosed},
      {.name = "HelpAloneCloses", .args = {"/?"}, .clock = "", .files = {}, .writes = false,
       .exitCode = program_exit::kClosed},
  };
  return cases;
}

// Holds no state: each case makes its own directory and child process, so cases don't depend on
// their order and can be run singly.
class RunCaseTest : public testing::TestWithParam<Case> {};

// Fills a fresh directory, works out the expected streams and files, runs the program once and
// compares. The expectations come first because the oracle reads its tag file from that same
// directory, which must still be as the test left it and not as the program did.
TEST_P(RunCaseTest, WritesExactBytes) {
  const Case& c = GetParam();
  // Cases with an empty clock go on without the library. The skip leaves the test at once, before
  // a directory is made.
  if (!c.clock.empty() && FaketimeLibrary().empty()) GTEST_SKIP() << "faketime is not installed";

  RunDirectory dir;
  // A directory that could not be made has an empty root, so paths built from it would point
  // outside the run. The test has to stop here, not go on.
  ASSERT_TRUE(dir.Ok());
  // Names may hold folders, such as .local/share/quipsy/taglines.txt. The files must exist before
  // the oracle is built, since it loads from disk.
  for (const auto& [name, bytes] : c.files) dir.WriteWorkFile(name, bytes);
  std::vector<std::string> env;
  // The directory's path is known only now, so the table uses a token:
  // "QUIPSY_TAGFILE={work}/mine.txt" becomes the full path.
  for (const auto& variable : c.env) env.push_back(ReplaceAll(variable, "{work}", dir.Work()));

  // What should be written, from the oracle; the bytes worked out by hand
  // check the oracle.
  std::string written;
  if (c.writes) {
    std::string oracle_file = c.oracleFile;
    // The test's own working directory is not the program's, so a relative name has to be joined
    // to dir.Work(). A name that starts with "/" stays as it is, and an empty one stays empty so
    // that it still means no taglines.
    if (!oracle_file.empty() && oracle_file[0] != '/') oracle_file = dir.Work() + "/" + oracle_file;
    // Must be the number the program gets from the frozen time: "1970-01-01 00:00:27" gives 27.
    // The 0 for an empty clock matches no real run, which is why only cases whose result doesn't
    // depend on the draw may leave the clock out.
    const uint32_t seed = c.clock.empty() ? 0 : static_cast<uint32_t>(EpochSeconds(c.clock));
    TaglineOracle oracle(oracle_file, seed, c.settings);
    // The check is needed because calling an empty std::function throws.
    if (c.steps) c.steps(oracle);
    written = oracle.Written(c.target.empty() ? LineEnd::kLf : LineEnd::kCrLf);
    if (c.golden) {
      // EXPECT and not ASSERT, so the program still runs and is compared with the oracle's bytes.
      // A failure here together with a pass below points at the golden text; two failures point at
      // the oracle.
      EXPECT_EQ(written, *c.golden) << "the oracle disagrees with the hand-made bytes";
    }
  }
  // The bytes are expected here only if they went to the captured stream. A jh file, a pipe nobody
  // reads or a stdoutPath each takes them elsewhere, and then the captured output must be empty.
  const std::string expected_out =
      c.writes && c.target.empty() && !c.closedStdout && c.stdoutPath.empty() ? written : "";
  std::string expected_err;
  // Every line gets one line end, the last one too, so output that lacks its final newline fails.
  for (const auto& line : c.errLines) expected_err += ReplaceAll(line, "{work}", dir.Work()) + "\n";
  // Starts from the input files, so the comparison also catches a program that changes or deletes
  // one of them, or leaves a stray file behind.
  Files expected_files = c.files;
  if (c.writes && !c.target.empty()) expected_files.emplace_back(c.target, written);
  // WorkFiles() returns its list sorted by path, and vectors compare in order. Without the sort, a
  // jh2.rep appended after tags.txt would fail although both files are right.
  std::sort(expected_files.begin(), expected_files.end());

  // The code page follows the settings, "1208" for kUtf8 and "850" otherwise, so program and
  // oracle measure text alike. It matters in the emoji case with length 6: the cup, blank, plus,
  // blank and laptop take 2+1+1+1+2 = 7 columns and must wrap, while counted as characters they
  // would be 5 and fit.
  const ProgramRun run = RunQuipsy(dir, {.args = c.args,
                                         .script = c.script,
                                         .clock = c.clock,
                                         .closedStdout = c.closedStdout,
                                         .stdoutPath = c.stdoutPath,
                                         .fileSizeLimit = c.fileSizeLimit,
                                         .chooseDisplay = c.chooseDisplay,
                                         .env = env,
                                         .outsideBuild = c.outsideBuild,
                                         .codePage = c.settings.codePage == text::CodePage::kUtf8 ? "1208" : "850"});
  // If the child never started or was killed for taking too long, the comparisons below would only
  // add noise, so the test ends here and shows what reached standard error.
  ASSERT_EQ(run.failure, "") << run.err;
  // Read only after the run has returned, so the list shows what the program left behind.
  const Files files = dir.WorkFiles();

  EXPECT_EQ(run.out, expected_out);
  EXPECT_EQ(run.err, expected_err);
  // A child that did not exit normally has -1 here, which matches none of the expected codes, so a
  // crash fails at this line.
  EXPECT_EQ(run.exitCode, c.exitCode);
  EXPECT_EQ(files, expected_files);
}

// The tag file named through a symbolic link and "..": the program loads
// the file the shell opens, not the one the name's text points at.
TEST(RunThroughLinkTest, TagFileIsTheOneTheShellOpens) {
  // The path link/../tags.txt can be read in two ways. The system follows the link to real/sub and
  // goes up to real, giving real/tags.txt; shortening the text alone drops "link/.." and gives
  // tags.txt. Both files exist with different contents, so the output tells which way was taken.
  RunDirectory dir;
  ASSERT_TRUE(dir.Ok());
  ASSERT_EQ(mkdir((dir.Work() + "/real").c_str(), 0755), 0);
  ASSERT_EQ(mkdir((dir.Work() + "/real/sub").c_str(), 0755), 0);
  // A relative link target is resolved from the folder that holds the link, so this points to
  // real/sub inside the working directory.
  ASSERT_EQ(symlink("real/sub", (dir.Work() + "/link").c_str()), 0);
  dir.WriteWorkFile("real/tags.txt", "the real file\n");
  // The decoy: with it in place, a program that shortens the name prints the wrong text instead of
  // merely failing to find a file.
  dir.WriteWorkFile("tags.txt", "the name's text points here\n");
  // The values are positional: args, script, clock and closedStdout. No clock is needed, as each
  // file holds a single tagline.
  const ProgramRun run = RunQuipsy(dir, {{"/AUTO", "link/../tags.txt"}, "", "", false});
  ASSERT_EQ(run.failure, "") << run.err;
  // The oracle is given the direct path, without link or "..", so it can't share a mistake in
  // resolving the name. With one tagline the seed 0 is as good as any.
  EXPECT_EQ(run.out, TaglineOracle(dir.Work() + "/real/tags.txt", 0, {}).Written(LineEnd::kLf));
  EXPECT_EQ(run.err, "");
}

// In the Open dialog ~ and ~/ stand for the home directory (the runs' home
// is their working directory).
TEST(OpenDialogTest, TildeIsTheHomeDirectory) {
  // The second spelling has a ".." after the tilde, so expanding the home directory must also work
  // when the rest of the name needs resolving.
  for (const char* typed : {"~/b.txt", "~/sub/../b.txt"}) {
    RunDirectory dir;
    ASSERT_TRUE(dir.Ok());
    ASSERT_EQ(mkdir((dir.Work() + "/sub").c_str(), 0755), 0);
    // The starting file lies in a subfolder and b.txt above it, so the two are never in the same
    // folder and the name is reached through the home directory.
    dir.WriteWorkFile("sub/a.txt", "first file\n");
    dir.WriteWorkFile("b.txt", "second one\n");
    // The first Return accepts the typed name in the dialog, the second writes the tagline in the
    // main window.
    const std::string script = std::string("key ctrl+o\ntype ") + typed + "\nkey Return\nkey Return\n";
    const ProgramRun run = RunQuipsy(dir, {{"sub/a.txt"}, script, "", false});
    ASSERT_EQ(run.failure, "") << run.err;
    // "first file" here would mean that the dialog did not load the typed name and the old tagline
    // stayed.
    EXPECT_EQ(run.out, "second one\n") << typed;
    EXPECT_EQ(run.err, "") << typed;
  }
}

// A name that exists but cannot be read (a socket here, which even root
// cannot open) passes the dialog and gets the "File error" box.
TEST(OpenDialogTest, ExistingUnreadableFileIsAFileError) {
  RunDirectory dir;
  ASSERT_TRUE(dir.Ok());
  dir.WriteWorkFile("a.txt", "first file\n");
  // The full path is needed twice: to bind the socket, and to find the name in the error line,
  // which shows it in full although only sock.txt is typed.
  const std::string socket_path = dir.Work() + "/sock.txt";
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path is a short fixed array. The strict comparison leaves room for the terminating NUL and
  // must come before the copy below, which would otherwise run past the array when the directory's
  // path is long.
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  // The added 1 copies the terminating NUL as well.
  std::memcpy(address.sun_path, socket_path.c_str(), socket_path.size() + 1);
  // Binding is what creates the entry in the file system. From here on sock.txt exists, so the
  // dialog finds it, but opening it as a file fails.
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Three Returns: the first accepts the name in the dialog, the second closes the error box and
  // the third writes. With one fewer the box would still be waiting and nothing would be written.
  const ProgramRun run =
      RunQuipsy(dir, {{"a.txt"}, "key ctrl+o\ntype sock.txt\nkey Return\nkey Return\nkey Return\n", "", false});
  close(fd);
  ASSERT_EQ(run.failure, "") << run.err;
  // The failed open must leave the old tagline in place, so it is what the last Return writes.
  EXPECT_EQ(run.out, "first file\n");
  // Searching backwards from position 0 can match only at the start, so this tests the beginning
  // of the line. The reason in the middle is left unchecked; the next line looks for the quoted
  // path and its full stop.
  EXPECT_EQ(run.err.rfind("File error: ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find("\"" + socket_path + "\"."), std::string::npos) << run.err;
}

// The function names each test after its case in place of a running number, so one case can be
// picked with a filter such as *AutoEmptyFile, and adding a row doesn't rename the others.
INSTANTIATE_TEST_SUITE_P(Quipsy, RunCaseTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace

namespace {

// --help, -h and --version answer on standard output, each only as the one
// argument; anything more is read as options.
TEST(InformationRequests, AnswerOnlyAlone) {
  // Hides the outer Case inside this test. These runs need no oracle or files, only arguments and
  // the expected answers, given in the order of the fields.
  struct Case {
    std::vector<std::string> args;
    // Only the beginning, since the help text is long. Empty has a meaning of its own: nothing at
    // all may be on standard output.
    std::string outStartsWith;
    // The whole of standard error with its line end, unlike errLines in the table above.
    std::string err;
    int exitCode;
  } cases[] = {
      {{"--help"}, "Usage: quipsy [/?] [/AUTO]", "", program_exit::kWritten},
      {{"-h"}, "Usage: quipsy [/?] [/AUTO]", "", program_exit::kWritten},
      {{"--version"}, "quipsy " QUIPSY_VERSION "\n", "", program_exit::kWritten},
      {{"--help", "tags.txt"}, "", std::string("Bad option: ") + kUsage + "\n", program_exit::kError},
      {{"-AUTO", "--version"}, "", std::string("Bad option: ") + kUsage + "\n", program_exit::kError},
  };
  for (const Case& c : cases) {
    // Adds the arguments to any failure in this pass of the loop, which would otherwise not say
    // which row it came from. The second argument is read only when there is one.
    SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
    RunDirectory dir;
    ASSERT_TRUE(dir.Ok());
    const ProgramRun run = RunQuipsy(dir, {.args = c.args});
    ASSERT_EQ(run.failure, "");
    // substr stops at the end of the string, so output shorter than the expected beginning fails
    // the comparison and doesn't throw.
    EXPECT_EQ(run.out.substr(0, c.outStartsWith.size()), c.outStartsWith);
    // Every text begins with an empty string, so for the two error rows the line above would pass
    // whatever was printed. This one makes them require an empty standard output.
    EXPECT_EQ(run.out.empty(), c.outStartsWith.empty());
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.exitCode, c.exitCode);
  }
  // The help says what the program does: the statuses and the default file.
  RunDirectory dir;
  // Only the text is kept. If the run produced nothing, the string is empty and each search below
  // fails.
  const std::string help = RunQuipsy(dir, {.args = {"--help"}}).out;
  // The leading line breaks tie the three exit statuses to the start of a line, so a digit
  // elsewhere in the text can't satisfy them. The first two also end in a line break, which fixes
  // the wording of the whole line, while the third leaves the rest of its line open.
  for (const char* part : {"\n  0  a tagline was written\n", "\n  1  the window was closed without writing\n",
                           "\n  2  an error", "$QUIPSY_TAGFILE", "~/.local/share/quipsy/taglines.txt", "/CLIP",
                           "/LENGTH:n", "/PREFIX:str", "/WORDWRAP", "/JH3", "LF", "CR LF"}) {
    // The loop goes on after a failure, so one run lists every part that is missing from the help.
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
}

}  // namespace
