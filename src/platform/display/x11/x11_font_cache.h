#pragma once
// Xft fonts by the window system's face names and point sizes, opened once
// and kept until the connection closes. A character the chosen font lacks
// is drawn with a fallback font that fontconfig picks for it.
#include <X11/Xft/Xft.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "text/cp850.h"
#include "platform/display/driver.h"

namespace x11 {

class FontCache {
 public:
  FontCache() = default;
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;
  ~FontCache() { Close(); }

  void Open(Display* display, int screen, double dpi);
  void Close();
  // The connection is gone: the fonts cannot be closed, only forgotten.
  void Abandon();
  double Dpi() const { return dpi_; }

  display::FontMetrics Metrics(const display::DisplayFont& font);
  int32_t TextWidth(const display::DisplayFont& font, const char* bytes, size_t length);

  // Calls draw(xft_font, chars, count, x_offset) for each run of the text
  // that one font draws; returns the advance of the whole text.
  template <class Draw>
  int32_t ForEachRun(const display::DisplayFont& font, const char* bytes, size_t length,
                     Draw draw);

 private:
  struct Entry {
    XftFont* font = nullptr;
    std::map<char32_t, XftFont*> fallbacks;  // per character the primary lacks
    display::FontMetrics metrics;
  };
  using Key = std::tuple<std::string, int32_t, bool>;  // family, tenths of a point, bold

  Entry* Find(const display::DisplayFont& font);
  XftFont* FontFor(Entry& entry, char32_t c, const display::DisplayFont& font);
  XftFont* OpenFont(const char* family, double points, bool bold, const FcCharSet* needs);

  Display* display_ = nullptr;
  int screen_ = 0;
  double dpi_ = 96;
  std::map<Key, Entry> entries_;
  std::vector<XftFont*> opened_;
};

template <class Draw>
int32_t FontCache::ForEachRun(const display::DisplayFont& font, const char* bytes,
                              size_t length, Draw draw) {
  Entry* entry = Find(font);
  if (!entry || !entry->font) return 0;
  constexpr size_t kChunk = 256;
  FcChar32 chars[kChunk];
  int32_t x = 0;
  size_t i = 0;
  while (i < length) {
    size_t n = 0;
    XftFont* run_font = nullptr;
    while (i < length && n < kChunk) {
      char32_t c = text::Cp850GlyphToUnicode(static_cast<uint8_t>(bytes[i]));
      XftFont* f = FontFor(*entry, c, font);
      if (run_font && f != run_font) break;
      run_font = f;
      chars[n++] = c;
      ++i;
    }
    XGlyphInfo extents{};
    XftTextExtents32(display_, run_font, chars, static_cast<int>(n), &extents);
    draw(run_font, chars, static_cast<int>(n), x);
    x += extents.xOff;
  }
  return x;
}

}  // namespace x11
