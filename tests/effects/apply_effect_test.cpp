/*
 * Checks ApplyEffect and ApplyRandomEffect through an in-memory text holder that counts writes.
 * Expected results mostly come from Direct, which runs the underlying effect functions on a roomy
 * buffer, so the tests compare dispatch, size limits and write-back instead of restating each
 * effect's output. The random generator is shared state: where draws matter, a test seeds it,
 * takes one result, then seeds it again with the same value before taking the other. The write
 * count separates a result that equals the input (one write) from a refusal (no write).
 */
#include "effects/apply_effect.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "internal/case_effects.h"
#include "internal/insertion_effects.h"
#include "internal/justify_effects.h"
#include "internal/noise_effects.h"
#include "effects/random.h"
#include "internal/removal_effects.h"
#include "internal/reverse_jumble_effects.h"
#include "internal/translate_effects.h"
#include "support/effects_fixture.h"

namespace {

constexpr text::CodePage kCp850 = text::CodePage::kCp850;

// A text holder that records how often the text was replaced.
class StringHolder : public TextHolder {
 public:
  // With canRead false, GetText returns null even though Text() still shows the stored string.
  explicit StringHolder(std::string initial, bool canRead = true)
      : text(std::move(initial)), readable(canRead) {}
  // The pointer leads into `text` itself, so it may dangle after the next SetText.
  const char* GetText() override { return readable ? text.c_str() : nullptr; }
  void SetText(const char* newText) override {
    text = newText;
    // Counts calls, not changes: writing back an identical string still adds one.
    ++sets;
  }
  const std::string& Text() const { return text; }
  int Sets() const { return sets; }

 private:
  std::string text;
  bool readable;
  int sets = 0;
};

class ApplyEffectTest : public RandomStateTest {};

// The effect each id runs, applied directly to a buffer with ample room.
std::string Direct(const std::function<void(char*, size_t)>& run, const std::string& text) {
  // Room for every byte to become three plus the NUL: "mmmm" gets 4 * 3 + 1 = 13 bytes. The effect
  // functions take no capacity, so one that grew text further would write past the end.
  std::vector<char> buffer(text.size() * 3 + 1);
  std::copy(text.begin(), text.end(), buffer.begin());
  buffer[text.size()] = '\0';
  run(buffer.data(), text.size());
  // The returned string is built up to the first NUL, so its length is whatever the effect left,
  // not the input's.
  return buffer.data();
}

TEST_F(ApplyEffectTest, EveryIdRunsItsEffectAndSubmenusRepeatTheirFirstItem) {
  using Run = std::function<void(char*, size_t)>;
  // Adapts functions that find the end by the NUL to the common signature by dropping the length.
  auto plain = [](void (*f)(char*)) { return Run([f](char* t, size_t) { f(t); }); };
  const Run none = [](char*, size_t) {};
  const Run reverse = plain(ReverseText);
  const Run jumble = [](char* t, size_t n) { JumbleRange(t, n); };
  // This id has no single function to compare with: two run in turn on the same buffer, the second
  // on the first one's output.
  const Run words = [](char* t, size_t) {
    ReverseEachWord(t);
    ReverseText(t);
  };
  // 1118 and 1119 are absent because their result also depends on the width, which Run does not
  // receive.
  const std::vector<std::pair<uint32_t, Run>> table = {
      {1100, none},
      {1101, reverse},
      {1102, reverse},
      {1103, [](char* t, size_t n) { ReverseAlphaOnly(t, n); }},
      {1104, plain(ReverseEachWord)},
      {1105, words},
      {1106, jumble},
      {1107, jumble},
      {1108, plain(JumbleEachWord)},
      {1109, plain(JumbleWords)},
      {1110, plain(LowerCase)},
      {1111, plain(LowerCase)},
      {1112, plain(UpperCase)},
      {1113, plain(SwapCase)},
      {1114, plain(Capitalise)},
      {1115, plain(BiffCase)},
      {1116, plain(JustifyLeft)},
      {1117, plain(JustifyLeft)},
      {1120, plain(TranslateGreek)},
      {1121, plain(TranslateGreek)},
      {1122, plain(TranslateKoolDude)},
      {1123, plain(TranslateLetterArt)},
      {1124, plain(TranslateSpellIt)},
      {1125, plain(RemoveSpaces)},
      {1126, plain(RemoveVowels)},
      {1127, plain(GrawlixWord)},
      {1128, plain(WideScreen)},
      {1129, plain(LocalEcho)},
      {1130, plain(LineNoise)},
  };
  const std::string text = "  The Quick brown\tFOX, 42 jumps! \x8E\x99 ";
  for (const auto& [id, run] : table) {
    // Seeding inside the loop keeps the rows independent of how many draws earlier ones made.
    SeedRandom(7);
    const std::string expected = Direct(run, text);
    const uint32_t after_direct = RandomState();
    SeedRandom(7);
    StringHolder holder(text);
    ApplyEffect(holder, id, 76, kCp850);
    EXPECT_EQ(holder.Text(), expected) << id;
    EXPECT_EQ(holder.Sets(), 1) << id;
    // Equal end states show that both paths used up the same draws, even where an extra draw would
    // not show in the text.
    EXPECT_EQ(RandomState(), after_direct) << id;
  }
}

TEST_F(ApplyEffectTest, CentreAndRightFillUpToTheWidthFirst) {
  // Padding is the width minus the length: "abc" in 7 leaves 4 spaces, two on each side for 1118,
  // while in 6 it leaves 3, all in front for 1119.
  struct Case {
    uint32_t id;
    std::string text;
    uint32_t width;
    std::string expected;
  } cases[] = {
      {1118, "", 76, std::string(76, ' ')},
      {1119, "", 76, std::string(76, ' ')},
      {1119, "abc", 6, "   abc"},
      {1118, "abc", 7, "  abc  "},
      {1119, "abc ", 0, " abc"},            // width 0: only its own white space moves
      {1118, "abcdefgh", 4, "abcdefgh"},    // longer than the width: never shortened
      {1119, "  abcdefgh", 4, "  abcdefgh"},
  };
  for (const auto& c : cases) {
    StringHolder holder(c.text);
    ApplyEffect(holder, c.id, c.width, kCp850);
    EXPECT_EQ(holder.Text(), c.expected) << c.id << " [" << c.text << "] " << c.width;
  }
}

TEST_F(ApplyEffectTest, EmptyTextStaysEmptyUnderEveryOtherEffect) {
  for (uint32_t id = kFirstEffectCommand; id <= kLastEffectCommand; ++id) {
    // These two pad an empty text to the full width, so it would not stay empty.
    if (id == 1118 || id == 1119) continue;
    StringHolder holder("");
    ApplyEffect(holder, id, 76, kCp850);
    EXPECT_EQ(holder.Text(), "") << id;
    EXPECT_EQ(holder.Sets(), 1) << id;
  }
}

TEST_F(ApplyEffectTest, GrowingEffectsWriteTheirWholeResult) {
  StringHolder art("mmmm");
  ApplyEffect(art, 1123, 76, kCp850);
  EXPECT_EQ(art.Text(), Direct([](char* t, size_t) { TranslateLetterArt(t); }, "mmmm"));
  StringHolder wide("abc");
  ApplyEffect(wide, 1128, 76, kCp850);
  EXPECT_EQ(wide.Text().size(), 6u);
}

TEST_F(ApplyEffectTest, FailuresLeaveTheTextAlone) {
  // A text that cannot be read: nothing happens, nothing is drawn.
  SeedRandom(3);
  StringHolder unreadable("abc", false);
  EXPECT_EQ(ApplyEffect(unreadable, 1115, 76, kCp850), EffectOutcome::kNotDone);
  EXPECT_EQ(unreadable.Sets(), 0);
  // The state still equals the seed, so not a single step was taken.
  EXPECT_EQ(RandomState(), 3u);
}

TEST_F(ApplyEffectTest, ResultsPastTheBoundAreRefused) {
  // A bound of 31 bytes with the NUL: results of 30 bytes pass, 31 do not.
  constexpr size_t kBound = 31;
  // The outcome turns on the result's length: 15 letters doubled by 1128 give 30 bytes and pass,
  // 16 give 32 and fail. Width 4294967295 is the largest uint32_t, so adding one for the NUL in 32
  // bits would wrap to 0 and look small.
  struct Case {
    std::string text;
    uint32_t id, width;
    size_t bound;
    EffectOutcome outcome;
  } cases[] = {
      {"abc", 1118, 4294967295u, kMaxTaglineBytes, EffectOutcome::kTooLong},
      {"abc", 1119, static_cast<uint32_t>(kMaxTaglineBytes), kMaxTaglineBytes, EffectOutcome::kTooLong},
      {"abc", 1119, 31, kBound, EffectOutcome::kTooLong},
      {"abc", 1119, 30, kBound, EffectOutcome::kApplied},
      {std::string(16, 'w'), 1128, 76, kBound, EffectOutcome::kTooLong},
      {std::string(15, 'w'), 1128, 76, kBound, EffectOutcome::kApplied},
      {std::string(16, 'e'), 1129, 76, kBound, EffectOutcome::kTooLong},
      {std::string(16, 'e'), 1124, 76, kBound, EffectOutcome::kTooLong},
      // LetterArt makes three bytes of some letters only: what counts is the
      // result.
      {std::string(10, 'M'), 1123, 76, kBound, EffectOutcome::kApplied},
      {std::string(11, 'M'), 1123, 76, kBound, EffectOutcome::kTooLong},
      {std::string(29, 'm'), 1123, 76, kBound, EffectOutcome::kApplied},
      // A text already past the bound is not made longer but may change.
      {std::string(40, 'a'), 1112, 76, kBound, EffectOutcome::kApplied},
      {std::string(40, 'a'), 1119, 20, kBound, EffectOutcome::kApplied},
      {std::string(40, 'a'), 1128, 20, kBound, EffectOutcome::kTooLong},
  };
  // Every case must have the same outcome in both code pages.
  for (text::CodePage code_page : {kCp850, text::CodePage::kUtf8}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "id " << c.id << " text " << c.text << " width " << c.width << " code page "
                                      << static_cast<int>(code_page));
      StringHolder holder(c.text);
      EXPECT_EQ(ApplyEffect(holder, c.id, c.width, code_page, c.bound), c.outcome);
      if (c.outcome == EffectOutcome::kTooLong) {
        EXPECT_EQ(holder.Sets(), 0);
        EXPECT_EQ(holder.Text(), c.text);
      } else {
        EXPECT_EQ(holder.Sets(), 1);
        // The strict comparison leaves a byte for the NUL. The second half admits the 40-byte
        // texts, which exceed the bound of 31 but did not grow.
        EXPECT_TRUE(holder.Text().size() < c.bound || holder.Text().size() <= c.text.size());
      }
    }
  }
  // In UTF-8 the result's bytes count: Greek makes two bytes of each d.
  StringHolder greek(std::string(16, 'd'));
  EXPECT_EQ(ApplyEffect(greek, 1121, 76, kCp850, kBound), EffectOutcome::kApplied);
  // A fresh holder is needed because the successful call above replaced the d's.
  greek = StringHolder(std::string(16, 'd'));
  EXPECT_EQ(ApplyEffect(greek, 1121, 76, text::CodePage::kUtf8, kBound), EffectOutcome::kTooLong);
  greek = StringHolder(std::string(15, 'd'));
  EXPECT_EQ(ApplyEffect(greek, 1121, 76, text::CodePage::kUtf8, kBound), EffectOutcome::kApplied);
  EXPECT_EQ(greek.Text().size(), 30u);
}

TEST_F(ApplyEffectTest, UnknownIdsWriteTheTextBackUnchanged) {
  // 1099 and 1131 sit just outside the range of effect ids, catching an off-by-one at either end.
  for (uint32_t id : {0u, 2u, 1099u, 1131u, 3003u}) {
    StringHolder holder("Some Text");
    ApplyEffect(holder, id, 76, kCp850);
    EXPECT_EQ(holder.Text(), "Some Text");
    EXPECT_EQ(holder.Sets(), 1);
  }
}

TEST_F(ApplyEffectTest, RandomEffectDrawComesFirst) {
  SeedRandom(1);  // first value 1103527590 -> 1115 (BiFF)
  EXPECT_EQ(DrawRandomEffectCommand(), 1115u);
  // Seed whose first draw is 0: the state after one step is 0.
  SeedRandom((0u - 12345u) * 4005161829u);
  EXPECT_EQ(DrawRandomEffectCommand(), 1100u);

  SeedRandom(1);
  StringHolder holder("Hello, World!");
  ApplyRandomEffect(holder, 76, kCp850);
  SeedRandom(1);
  // Stands for the step spent on choosing the effect. Without it BiffCase would start from the
  // seed itself and draw different values than it does inside ApplyRandomEffect.
  NextRandom();
  std::string expected = Direct([](char* t, size_t) { BiffCase(t); }, "Hello, World!");
  EXPECT_EQ(holder.Text(), expected);
}

TEST_F(ApplyEffectTest, LargeWidthIsCheap) {
  StringHolder holder("centre me");
  ApplyEffect(holder, 1118, 10000000u, kCp850);
  // Stops here on a wrong size, before the position is checked.
  ASSERT_EQ(holder.Text().size(), 10000000u);
  // The 9999991 spare spaces are odd in number: integer division puts 4999995 in front and leaves
  // the extra one behind.
  EXPECT_EQ(holder.Text().find("centre me"), (10000000u - 9u) / 2);
}

}  // namespace
