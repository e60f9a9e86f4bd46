#include "effects/case_effects.h"

#include "effects/random.h"
#include "effects/text_model.h"

namespace {

template <typename Map>
void MapEachByte(char* text, Map map) {
  for (char* p = text; *p != '\0'; ++p) {
    *p = static_cast<char>(map(static_cast<unsigned char>(*p)));
  }
}

}  // namespace

void LowerCase(char* text) { MapEachByte(text, ToLower); }

void UpperCase(char* text) { MapEachByte(text, ToUpper); }

void SwapCase(char* text) {
  MapEachByte(text, [](unsigned char c) { return IsUpper(c) ? ToLower(c) : ToUpper(c); });
}

void Capitalise(char* text) {
  bool at_start = true;
  MapEachByte(text, [&at_start](unsigned char c) {
    if (!IsLetter(c)) {
      at_start = true;
      return c;
    }
    const unsigned char mapped = at_start ? ToUpper(c) : ToLower(c);
    at_start = false;
    return mapped;
  });
}

void BiffCase(char* text) {
  // Every byte costs a draw, also the ones no mapping changes.
  MapEachByte(text, [](unsigned char c) { return NextRandom() % 8 >= 2 ? ToUpper(c) : ToLower(c); });
}
