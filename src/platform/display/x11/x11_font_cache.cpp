#include "platform/display/x11/x11_font_cache.h"

#include <cmath>
#include <algorithm>

#include "text/cp850.h"
#include "platform/display/x11/x11_fonts.h"

namespace x11 {

void FontCache::Open(Display* display, int screen, double dpi) {
  Close();
  display_ = display;
  screen_ = screen;
  dpi_ = dpi;
}

void FontCache::Close() {
  if (!display_) return;
  // Xft counts references: one close for every open.
  for (XftFont* f : opened_) XftFontClose(display_, f);
  opened_.clear();
  entries_.clear();
  display_ = nullptr;
}

void FontCache::Abandon() {
  opened_.clear();
  entries_.clear();
  display_ = nullptr;
}

XftFont* FontCache::OpenFont(const char* family, double points, bool bold,
                             const FcCharSet* needs) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return nullptr;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddDouble(pattern, FC_SIZE, points);
  FcPatternAddDouble(pattern, FC_DPI, dpi_);
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  if (needs) FcPatternAddCharSet(pattern, FC_CHARSET, needs);
  FcResult result = FcResultNoMatch;
  FcPattern* match = XftFontMatch(display_, screen_, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return nullptr;
  XftFont* font = XftFontOpenPattern(display_, match);  // takes the pattern
  if (!font) {
    FcPatternDestroy(match);
    return nullptr;
  }
  opened_.push_back(font);
  return font;
}

FontCache::Entry* FontCache::Find(const display::DisplayFont& font) {
  if (!display_) return nullptr;
  FontChoice choice = ChooseFont(font.face, font.bold);
  int32_t points = font.points > 0 ? font.points : 10;
  Key key{choice.family, points * 10, choice.bold};
  auto it = entries_.find(key);
  if (it != entries_.end()) return &it->second;
  Entry entry;
  entry.font = OpenFont(choice.family, points, choice.bold, nullptr);
  if (entry.font) {
    entry.metrics.ascent = entry.font->ascent;
    entry.metrics.descent = entry.font->descent;
    entry.metrics.height = entry.font->ascent + entry.font->descent;
    // The average over the Latin letters, as dialog units expect.
    static const FcChar8 kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    XGlyphInfo extents{};
    XftTextExtents8(display_, entry.font, kLetters, 52, &extents);
    entry.metrics.average_char_width = std::max<int32_t>(1, (extents.xOff + 26) / 52);
  }
  return &entries_.emplace(key, std::move(entry)).first->second;
}

XftFont* FontCache::FontFor(Entry& entry, char32_t c, const display::DisplayFont& font) {
  if (XftCharExists(display_, entry.font, c)) return entry.font;
  auto it = entry.fallbacks.find(c);
  if (it != entry.fallbacks.end()) return it->second ? it->second : entry.font;
  XftFont* fallback = nullptr;
  if (FcCharSet* needs = FcCharSetCreate()) {
    FcCharSetAddChar(needs, c);
    FontChoice choice = ChooseFont(font.face, font.bold);
    fallback = OpenFont(choice.family, font.points > 0 ? font.points : 10, choice.bold, needs);
    FcCharSetDestroy(needs);
  }
  if (fallback && !XftCharExists(display_, fallback, c)) fallback = nullptr;
  entry.fallbacks[c] = fallback;
  return fallback ? fallback : entry.font;
}

display::FontMetrics FontCache::Metrics(const display::DisplayFont& font) {
  Entry* entry = Find(font);
  if (!entry || !entry->font) return {};
  return entry->metrics;
}

int32_t FontCache::TextWidth(const display::DisplayFont& font, const char* bytes, size_t length) {
  return ForEachRun(font, bytes, length, [](XftFont*, const FcChar32*, int, int32_t) {});
}

}  // namespace x11
