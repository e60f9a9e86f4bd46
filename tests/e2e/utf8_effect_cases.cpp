// Effects, line width and tagline reading in a UTF-8 run of the program:
// what the accelerators and the options write, byte for byte, and the same
// through the oracle in code page 1208.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_run.h"
#include "tagline_oracle.h"

namespace {

struct Case {
  const char* name;
  std::string tagline;  // the file's only line
  std::vector<std::string> options;
  std::string script;
  std::vector<uint32_t> effects;  // what the script applies, for the oracle
  OutputSettings settings;
  std::string written;
};

TEST(Utf8EffectRun, WritesTheCharactersOfEachEffect) {
  const OutputSettings plain{0, 76, nullptr, text::CodePage::kUtf8};
  const Case cases[] = {
      {"widescreen keeps characters whole", "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", {},
       "key ctrl+w\nkey alt+w\n", {1128}, plain,
       "G r \xC3\xBC \xC3\x9F e   \xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD \n"},
      {"right fills to the width in display columns", "\xE4\xB8\x96\xE7\x95\x8C", {"/LENGTH:10"},
       "key ctrl+r\nkey alt+w\n", {1119}, {0, 10, nullptr, text::CodePage::kUtf8},
       "      \xE4\xB8\x96\xE7\x95\x8C\n"},
      {"greek writes its look-alikes in UTF-8", "Bad \xC3\xBC", {}, "key ctrl+g\nkey alt+w\n", {1121}, plain,
       "\xC3\x9F" "a\xC3\xB0 \xC3\xBC\n"},
      {"CJK without spaces wraps as one long word", "\xE4\xB8\x96\xE7\x95\x8C\xE4\xBD\xA0\xE5\xA5\xBD x",
       {"/WORDWRAP", "/LENGTH:6"}, "key alt+w\n", {}, {1, 6, nullptr, text::CodePage::kUtf8},
       "\xE4\xB8\x96\xE7\x95\x8C\xE4\xBD\xA0\xE5\xA5\xBD \nx\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunDirectory dir;
    ASSERT_TRUE(dir.Ok());
    dir.WriteWorkFile("tags.txt", c.tagline + "\n");
    RunRequest request;
    request.args = c.options;
    request.args.push_back("tags.txt");
    request.script = c.script;
    request.codePage = "1208";
    const ProgramRun run = RunQuipsy(dir, request);
    ASSERT_EQ(run.failure, "");
    EXPECT_EQ(run.out, c.written);
    EXPECT_EQ(run.exitCode, 0);

    TaglineOracle oracle(dir.Work() + "/tags.txt", 0, c.settings);
    for (uint32_t effect : c.effects) oracle.Effect(effect);
    EXPECT_EQ(oracle.Written(LineEnd::kLf), c.written);
  }
}

// An old collection in code page 850 reads in a UTF-8 run as its characters
// and is written as UTF-8.
TEST(Utf8EffectRun, ACodePage850FileIsWrittenAsItsUtf8) {
  RunDirectory dir;
  ASSERT_TRUE(dir.Ok());
  dir.WriteWorkFile("old.txt", "Gr\x81\xE1" "e aus K\x94ln, \x9C" "1\r\n");
  RunRequest request;
  request.args = {"/AUTO", "old.txt"};
  request.codePage = "1208";
  const ProgramRun run = RunQuipsy(dir, request);
  ASSERT_EQ(run.failure, "");
  EXPECT_EQ(run.out, "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln, \xC2\xA3" "1\n");
}

}  // namespace
