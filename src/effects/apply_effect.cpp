#include "effects/apply_effect.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "internal/case_effects.h"
#include "internal/insertion_effects.h"
#include "internal/justify_effects.h"
#include "internal/noise_effects.h"
#include "effects/random.h"
#include "internal/removal_effects.h"
#include "internal/reverse_jumble_effects.h"
#include "internal/text_output.h"
#include "internal/utf8_characters.h"
#include "internal/translate_effects.h"
#include "text/character.h"
#include "text/cp850.h"
#include "text/utf8.h"

namespace {

// How much room an effect needs, as a multiple of the text's length, or
// "the larger of width and length" for the two that fill up to the width.
enum class Room { kSame, kDouble, kTriple, kWidth };

// How ASCII text in UTF-8 is done: by the byte effect (see
// ApplyEffectToAscii), whose result is ASCII again or, for the effects that
// can make bytes 0x80..0xFF, converted; or by character where writing the
// UTF-8 directly is quicker (the translations, which map bytes by a table
// either way, and the menu item that changes nothing).
enum class AsciiPath { kBytes, kBytesConverted, kCharacters };

struct Effect {
  Room room;
  void (*run)(char* text, size_t len);                     // code page 850, in place
  void (*runCharacters)(std::string_view, TextOutput&);  // UTF-8
  AsciiPath ascii = AsciiPath::kBytes;
};

void NothingCharacters(std::string_view t, TextOutput& out) { out.Append(t); }

void Nothing(char*, size_t) {}
void Reverse(char* t, size_t) { ReverseText(t); }
void AlphaOnly(char* t, size_t len) { ReverseAlphaOnly(t, len); }
void Letters(char* t, size_t) { ReverseEachWord(t); }
void Words(char* t, size_t) {
  ReverseEachWord(t);
  ReverseText(t);
}
void JumbleAll(char* t, size_t len) {
  if (len > 1) JumbleRange(t, len);
}
void JumbleLetters(char* t, size_t) { JumbleEachWord(t); }
void JumbleWordSlots(char* t, size_t) { JumbleWords(t); }
void Lower(char* t, size_t) { LowerCase(t); }
void Upper(char* t, size_t) { UpperCase(t); }
void Swap(char* t, size_t) { SwapCase(t); }
void Capital(char* t, size_t) { Capitalise(t); }
void Biff(char* t, size_t) { BiffCase(t); }
void Left(char* t, size_t) { JustifyLeft(t); }
void Centre(char* t, size_t) { JustifyCentre(t); }
void Right(char* t, size_t) { JustifyRight(t); }
void Greek(char* t, size_t) { TranslateGreek(t); }
void KoolDude(char* t, size_t) { TranslateKoolDude(t); }
void LetterArt(char* t, size_t) { TranslateLetterArt(t); }
void SpellIt(char* t, size_t) { TranslateSpellIt(t); }
void NoSpaces(char* t, size_t) { RemoveSpaces(t); }
void NoVowels(char* t, size_t) { RemoveVowels(t); }
void Grawlix(char* t, size_t) { GrawlixWord(t); }
void Wide(char* t, size_t) { WideScreen(t); }
void Echo(char* t, size_t) { LocalEcho(t); }
void Noise(char* t, size_t) { LineNoise(t); }

// Indexed by command - 1100. A submenu id repeats its first item.
constexpr Effect kEffects[kEffectCommandCount] = {
    {Room::kSame, Nothing, NothingCharacters, AsciiPath::kCharacters},                // 1100 Effects menu
    {Room::kSame, Reverse, ReverseTextCharacters},                                    // 1101
    {Room::kSame, Reverse, ReverseTextCharacters},                                    // 1102
    {Room::kSame, AlphaOnly, ReverseAlphaOnlyCharacters},                             // 1103
    {Room::kSame, Letters, ReverseEachWordCharacters},                                // 1104
    {Room::kSame, Words, ReverseWordOrderCharacters},                                 // 1105
    {Room::kSame, JumbleAll, JumbleTextCharacters},                                   // 1106
    {Room::kSame, JumbleAll, JumbleTextCharacters},                                   // 1107
    {Room::kSame, JumbleLetters, JumbleEachWordCharacters},                           // 1108
    {Room::kSame, JumbleWordSlots, JumbleWordsCharacters},                            // 1109
    {Room::kSame, Lower, LowerCaseCharacters},                                        // 1110
    {Room::kSame, Lower, LowerCaseCharacters},                                        // 1111
    {Room::kSame, Upper, UpperCaseCharacters},                                        // 1112
    {Room::kSame, Swap, SwapCaseCharacters},                                          // 1113
    {Room::kSame, Capital, CapitaliseCharacters},                                     // 1114
    {Room::kSame, Biff, BiffCaseCharacters},                                          // 1115
    {Room::kSame, Left, JustifyLeftCharacters},                                       // 1116
    {Room::kSame, Left, JustifyLeftCharacters},                                       // 1117
    {Room::kWidth, Centre, JustifyCentreCharacters},                                  // 1118
    {Room::kWidth, Right, JustifyRightCharacters},                                    // 1119
    {Room::kSame, Greek, TranslateGreekCharacters, AsciiPath::kCharacters},           // 1120
    {Room::kSame, Greek, TranslateGreekCharacters, AsciiPath::kCharacters},           // 1121
    {Room::kSame, KoolDude, TranslateKoolDudeCharacters, AsciiPath::kCharacters},     // 1122
    {Room::kTriple, LetterArt, TranslateLetterArtCharacters, AsciiPath::kCharacters}, // 1123
    {Room::kDouble, SpellIt, TranslateSpellItCharacters, AsciiPath::kCharacters},     // 1124
    {Room::kSame, NoSpaces, RemoveSpacesCharacters},                                  // 1125
    {Room::kSame, NoVowels, RemoveVowelsCharacters},                                  // 1126
    {Room::kSame, Grawlix, GrawlixWordCharacters, AsciiPath::kBytesConverted},        // 1127
    {Room::kDouble, Wide, WideScreenCharacters},                                      // 1128
    {Room::kDouble, Echo, LocalEchoCharacters},                                       // 1129
    {Room::kSame, Noise, LineNoiseCharacters, AsciiPath::kBytesConverted},            // 1130
};

uint64_t Capacity(Room room, uint64_t len, uint64_t width) {
  switch (room) {
    case Room::kSame: return len;
    case Room::kDouble: return 2 * len;
    case Room::kTriple: return 3 * len;
    case Room::kWidth: return width > len ? width : len;
  }
  return len;
}

// Runs the byte effect on a copy of the text; the result, which the caller
// frees, or null with the outcome that says why not.
char* RunOnBytes(const char* text, size_t len, const Effect& effect, uint32_t width, size_t max_bytes,
                 size_t& result, EffectOutcome& outcome) {
  // Filling up to the width gives exactly the width: too long a width is
  // refused before anything is allocated.
  const uint64_t capacity = Capacity(effect.room, len, width);
  outcome = EffectOutcome::kTooLong;
  if (effect.room == Room::kWidth && capacity > len && capacity + 1 > max_bytes) return nullptr;
  outcome = EffectOutcome::kNotDone;
  if (capacity + 1 > SIZE_MAX) return nullptr;
  char* buffer = static_cast<char*>(std::malloc(static_cast<size_t>(capacity) + 1));
  if (buffer == nullptr) return nullptr;
  std::memcpy(buffer, text, len + 1);

  size_t effective = len;
  if (effect.room == Room::kWidth && len < width) {
    std::memset(buffer + len, ' ', width - len);
    buffer[width] = '\0';
    effective = width;
  }
  effect.run(buffer, effective);
  // How much the others grow depends on the text: only the result tells.
  result = capacity > len ? std::strlen(buffer) : len;
  if (result > len && result + 1 > max_bytes) {
    std::free(buffer);
    outcome = EffectOutcome::kTooLong;
    return nullptr;
  }
  outcome = EffectOutcome::kApplied;
  return buffer;
}

EffectOutcome ApplyEffectToBytes(TextHolder& window, const char* text, const Effect& effect, uint32_t width,
                                 size_t max_bytes) {
  size_t result;
  EffectOutcome outcome;
  char* buffer = RunOnBytes(text, std::strlen(text), effect, width, max_bytes, result, outcome);
  if (buffer == nullptr) return outcome;
  window.SetText(buffer);
  std::free(buffer);
  return outcome;
}

// The bound of a UTF-8 result: as in 850, a result no longer than the text
// is always taken.
size_t Utf8Bound(size_t len, size_t max_bytes) { return max_bytes > 0 && max_bytes - 1 > len ? max_bytes - 1 : len; }

// Text that is all ASCII gives in UTF-8 the characters it gives in code page
// 850: the byte effect runs, and only the bytes 0x80..0xFF of its result
// become their UTF-8.
EffectOutcome ApplyEffectToAscii(TextHolder& window, std::string_view text, const Effect& effect, uint32_t width,
                                 size_t max_bytes) {
  size_t result;
  EffectOutcome outcome;
  char* buffer = RunOnBytes(text.data(), text.size(), effect, width, max_bytes, result, outcome);
  if (buffer == nullptr) return outcome;
  if (effect.ascii == AsciiPath::kBytes || text::IsAscii(std::string_view(buffer, result))) {
    window.SetText(buffer);
    std::free(buffer);
    return outcome;
  }
  // Each byte as UTF-8: ASCII as it is, 0x80..0xFF as the character it is in code page 850.
  static const ByteTable kCp850 = [] {
    ByteTable table{};
    for (int b = 0; b < 256; ++b) {
      ByteEntry& entry = table[static_cast<size_t>(b)];
      entry.size = static_cast<uint8_t>(text::EncodeUtf8(text::Cp850ToUnicode(static_cast<uint8_t>(b)), entry.bytes));
    }
    return table;
  }();
  TextOutput out(Utf8Bound(text.size(), max_bytes));
  out.Reserve(result + result / 2);
  out.AppendEachByte(std::string_view(buffer, result), kCp850);
  std::free(buffer);
  const char* converted = out.Finish();
  if (converted == nullptr) return out.TooLong() ? EffectOutcome::kTooLong : EffectOutcome::kNotDone;
  window.SetText(converted);
  return EffectOutcome::kApplied;
}

// The display columns of text, counted no further than limit: only a text
// narrower than the line is filled.
uint64_t ColumnsUpTo(std::string_view text, uint64_t limit) {
  uint64_t columns = 0;
  CharacterScanner c(text);
  while (columns < limit && c.Next()) {
    columns += c.Size() == 1 ? 1 : static_cast<uint64_t>(text::CharacterColumns(text::CodePage::kUtf8, c.Character()));
  }
  return columns;
}

// UTF-8: characters change their byte length, so the effect writes its
// result to an output that grows up to the bound. Centre and Right fill up
// to the width in display columns.
EffectOutcome ApplyEffectToCharacters(TextHolder& window, const char* text, const Effect& effect, uint32_t width,
                                      size_t max_bytes) {
  std::string_view input(text);
  const size_t len = input.size();
  char* padded = nullptr;
  if (effect.room == Room::kWidth) {
    const uint64_t columns = ColumnsUpTo(input, width);
    if (columns < width) {
      const uint64_t size = len + (width - columns);
      if (size + 1 > max_bytes) return EffectOutcome::kTooLong;
      padded = static_cast<char*>(std::malloc(static_cast<size_t>(size)));
      if (padded == nullptr) return EffectOutcome::kNotDone;
      std::memcpy(padded, input.data(), len);
      std::memset(padded + len, ' ', static_cast<size_t>(size) - len);
      input = std::string_view(padded, static_cast<size_t>(size));
    }
  }
  TextOutput out(Utf8Bound(len, max_bytes));
  effect.runCharacters(input, out);
  std::free(padded);
  const char* result = out.Finish();
  if (result == nullptr) return out.TooLong() ? EffectOutcome::kTooLong : EffectOutcome::kNotDone;
  window.SetText(result);
  return EffectOutcome::kApplied;
}

const Effect& EffectOf(uint32_t command) {
  const bool known = command >= kFirstEffectCommand && command <= kLastEffectCommand;
  return known ? kEffects[command - kFirstEffectCommand] : kEffects[0];
}

}  // namespace

EffectOutcome ApplyEffect(TextHolder& window, uint32_t command, uint32_t width, text::CodePage code_page,
                          size_t max_bytes) {
  const char* text = window.GetText();
  if (text == nullptr) return EffectOutcome::kNotDone;
  const Effect& effect = EffectOf(command);
  if (code_page != text::CodePage::kUtf8) return ApplyEffectToBytes(window, text, effect, width, max_bytes);
  const std::string_view utf8(text);
  if (effect.ascii != AsciiPath::kCharacters && text::IsAscii(utf8)) {
    return ApplyEffectToAscii(window, utf8, effect, width, max_bytes);
  }
  return ApplyEffectToCharacters(window, text, effect, width, max_bytes);
}

EffectOutcome ApplyEffectByCharacter(TextHolder& window, uint32_t command, uint32_t width, size_t max_bytes) {
  const char* text = window.GetText();
  if (text == nullptr) return EffectOutcome::kNotDone;
  return ApplyEffectToCharacters(window, text, EffectOf(command), width, max_bytes);
}

uint32_t DrawRandomEffectCommand() {
  return kFirstEffectCommand + ScaleRandom(NextRandom(), kEffectCommandCount);
}

EffectOutcome ApplyRandomEffect(TextHolder& window, uint32_t width, text::CodePage code_page) {
  const uint32_t command = DrawRandomEffectCommand();
  return ApplyEffect(window, command, width, code_page);
}
