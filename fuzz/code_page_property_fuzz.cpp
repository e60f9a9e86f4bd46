// The binding property of the two code pages: for ASCII text every effect,
// width and seed gives in UTF-8 the code page 850 result converted to UTF-8,
// after the same random draws, both through the dispatcher and through the
// effects by character.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "effects/apply_effect.h"
#include "effects/random.h"
#include "support/string_text_holder.h"
#include "effect_request.h"
#include "text/cp850.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EffectRequest request;
  if (!ReadEffectRequest(data, size, request)) return 0;
  const uint32_t id = request.id, width = request.width, seed = request.seed;
  std::string text;
  for (size_t i = 0; i < request.textSize && (request.text[i] & 0x7F) != 0; ++i) {
    text += static_cast<char>(request.text[i] & 0x7F);
  }

  SeedRandom(seed);
  StringTextHolder cp850;
  cp850.text = text;
  ApplyEffect(cp850, id, width, text::CodePage::kCp850);
  const uint32_t state850 = RandomState();

  SeedRandom(seed);
  StringTextHolder utf8;
  utf8.text = text;
  ApplyEffect(utf8, id, width, text::CodePage::kUtf8);
  if (utf8.text != text::Cp850ToUtf8(cp850.text) || RandomState() != state850) std::abort();

  // The effects by character, without the shortcut for ASCII, agree.
  SeedRandom(seed);
  StringTextHolder by_character;
  by_character.text = text;
  ApplyEffectByCharacter(by_character, id, width);
  if (by_character.text != utf8.text || RandomState() != state850) std::abort();
  return 0;
}
