#include "effects/apply_effect.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "effects/case_effects.h"
#include "effects/insertion_effects.h"
#include "effects/justify_effects.h"
#include "effects/noise_effects.h"
#include "effects/random.h"
#include "effects/removal_effects.h"
#include "effects/reverse_jumble_effects.h"
#include "effects/translate_effects.h"

namespace {

// How much room an effect needs, as a multiple of the text's length, or
// "the larger of width and length" for the two that fill up to the width.
enum class Room { kSame, kDouble, kTriple, kWidth };

struct Effect {
  Room room;
  void (*run)(char* text, size_t len);
};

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
    {Room::kSame, Nothing},                                    // 1100 Effects menu
    {Room::kSame, Reverse},        {Room::kSame, Reverse},     // 1101, 1102
    {Room::kSame, AlphaOnly},      {Room::kSame, Letters},     // 1103, 1104
    {Room::kSame, Words},                                      // 1105
    {Room::kSame, JumbleAll},      {Room::kSame, JumbleAll},   // 1106, 1107
    {Room::kSame, JumbleLetters},  {Room::kSame, JumbleWordSlots},  // 1108, 1109
    {Room::kSame, Lower},          {Room::kSame, Lower},       // 1110, 1111
    {Room::kSame, Upper},          {Room::kSame, Swap},        // 1112, 1113
    {Room::kSame, Capital},        {Room::kSame, Biff},        // 1114, 1115
    {Room::kSame, Left},           {Room::kSame, Left},        // 1116, 1117
    {Room::kWidth, Centre},        {Room::kWidth, Right},      // 1118, 1119
    {Room::kSame, Greek},          {Room::kSame, Greek},       // 1120, 1121
    {Room::kSame, KoolDude},       {Room::kTriple, LetterArt}, // 1122, 1123
    {Room::kDouble, SpellIt},                                  // 1124
    {Room::kSame, NoSpaces},       {Room::kSame, NoVowels},    // 1125, 1126
    {Room::kSame, Grawlix},        {Room::kDouble, Wide},      // 1127, 1128
    {Room::kDouble, Echo},         {Room::kSame, Noise},       // 1129, 1130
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

}  // namespace

EffectOutcome ApplyEffect(TextHolder& window, uint32_t command, uint32_t width, size_t max_bytes) {
  const char* text = window.GetText();
  if (text == nullptr) return EffectOutcome::kNotDone;
  const size_t len = std::strlen(text);

  const bool known = command >= kFirstEffectCommand && command <= kLastEffectCommand;
  const Effect& effect = known ? kEffects[command - kFirstEffectCommand] : kEffects[0];

  // Filling up to the width gives exactly the width: too long a width is
  // refused before anything is allocated.
  const uint64_t capacity = Capacity(effect.room, len, width);
  if (effect.room == Room::kWidth && capacity > len && capacity + 1 > max_bytes) {
    return EffectOutcome::kTooLong;
  }
  if (capacity + 1 > SIZE_MAX) return EffectOutcome::kNotDone;
  char* buffer = static_cast<char*>(std::malloc(static_cast<size_t>(capacity) + 1));
  if (buffer == nullptr) return EffectOutcome::kNotDone;
  std::memcpy(buffer, text, len + 1);

  size_t effective = len;
  if (effect.room == Room::kWidth && len < width) {
    std::memset(buffer + len, ' ', width - len);
    buffer[width] = '\0';
    effective = width;
  }
  effect.run(buffer, effective);
  // How much the others grow depends on the text: only the result tells.
  const size_t result = capacity > len ? std::strlen(buffer) : len;
  if (result > len && result + 1 > max_bytes) {
    std::free(buffer);
    return EffectOutcome::kTooLong;
  }
  window.SetText(buffer);
  std::free(buffer);
  return EffectOutcome::kApplied;
}

uint32_t DrawRandomEffectCommand() {
  return kFirstEffectCommand + ScaleRandom(NextRandom(), kEffectCommandCount);
}

EffectOutcome ApplyRandomEffect(TextHolder& window, uint32_t width) {
  const uint32_t command = DrawRandomEffectCommand();
  return ApplyEffect(window, command, width);
}
