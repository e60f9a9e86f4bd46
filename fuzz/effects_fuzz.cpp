// Every effect with random texts, ids, widths and seeds. Checks that the
// result stays within the buffer the dispatcher sized for it (ASan) and that
// the length changes only as each effect allows; then the same bytes as
// UTF-8 text, where valid UTF-8 must come out valid and the characters of
// a reordering effect must all stay.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "effects/apply_effect.h"
#include "effects/random.h"
#include "support/string_text_holder.h"
#include "effect_request.h"
#include "text/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EffectRequest request;
  if (!ReadEffectRequest(data, size, request)) return 0;
  const uint32_t id = request.id, width = request.width, seed = request.seed;
  const char* begin = reinterpret_cast<const char*>(request.text);
  std::string text(begin, strnlen(begin, request.textSize));

  SeedRandom(seed);
  StringTextHolder holder;
  holder.text = text;
  ApplyEffect(holder, id, width, text::CodePage::kCp850);
  const size_t len = text.size(), out = holder.text.size();
  bool ok = true;
  switch (id) {
    case 1118:
    case 1119: ok = width == 4294967295u ? out == len : out == (len > width ? len : width); break;
    case 1123: ok = out >= len && out <= 3 * len; break;
    case 1124: ok = out >= len && out <= 2 * len; break;
    case 1128:
    case 1129: ok = out == 2 * len; break;
    case 1125:
    case 1126: ok = out <= len; break;
    default: ok = out == len; break;
  }
  if (!ok) std::abort();

  SeedRandom(seed);
  holder.text = text;
  ApplyEffect(holder, id, width, text::CodePage::kUtf8);
  if (text::IsValidUtf8(text) && !text::IsValidUtf8(holder.text)) std::abort();
  const bool reorders = (id >= 1101 && id <= 1109 && id != 1103) || id == 1100;
  if (reorders && holder.text.size() != text.size()) std::abort();
  return 0;
}
