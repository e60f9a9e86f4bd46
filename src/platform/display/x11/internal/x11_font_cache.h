#pragma once
// Xft fonts by the window system's face names and point sizes, opened once
// and kept until the connection closes. A character the chosen font lacks
// is drawn with a fallback font that fontconfig picks for it; wide emoji
// prefer a colour emoji font. Text is in the run's code page.
#include <X11/Xft/Xft.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/display/driver.h"
#include "internal/x11_text.h"

namespace x11 {

class FontCache {
 public:
  FontCache() = default;
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;
  ~FontCache() { Close(); }

  void Open(Display* connection, int screen_number, double screen_dpi);
  void Close();
  // The connection is gone: the fonts cannot be closed, only forgotten.
  void Abandon();
  double Dpi() const { return dpi; }

  display::FontMetrics Metrics(const display::DisplayFont& font);
  int32_t TextWidth(const display::DisplayFont& font, const char* bytes, size_t length);

  // Calls draw(xft_font, chars, count, x_offset) for each run of the text
  // that one font draws; returns the advance of the whole text. With
  // `visible`, the runs that start past that width (plus a line's height,
  // which no glyph reaches back over) are left out and the advance is that
  // of the runs drawn. A long text is taken a piece at a time, so the work
  // kept at once does not grow with it.
  template <class Draw>
  int32_t ForEachRun(const display::DisplayFont& font, const char* bytes, size_t length,
                     Draw draw, int32_t visible = INT32_MAX);

 private:
  struct Entry {
    XftFont* font = nullptr;
    // The font that draws a character the primary lacks or that wants an
    // emoji font (keyed with kEmojiKey); nullptr: the character is left out.
    std::map<char32_t, XftFont*> fallbacks;
    // Fallback fonts opened so far, tried before asking fontconfig again:
    // one match serves a whole script.
    std::vector<XftFont*> fallbackFonts;
    display::FontMetrics metrics;
  };
  using Key = std::tuple<std::string, int32_t, bool>;  // family, tenths of a point, bold

  Entry* Find(const display::DisplayFont& font);
  // The font that draws c (in emoji presentation: a colour font when one
  // has it), nullptr for a character left out.
  XftFont* FontFor(Entry& entry, char32_t c, bool emoji, const display::DisplayFont& font);
  XftFont* FindFallback(Entry& entry, char32_t c, bool emoji, const display::DisplayFont& font);
  int32_t Advance(XftFont* font, FcChar32 c);
  // Whether any installed font has c: a character none has costs no font
  // matching, however many of them a text holds.
  bool AnyFontHas(char32_t c);
  XftFont* OpenFont(const char* family, double points, bool bold, const FcCharSet* needs);

  Display* display = nullptr;
  int screen = 0;
  double dpi = 96;
  static constexpr char32_t kEmojiKey = 0x80000000u;

  std::map<Key, Entry> entries;
  std::vector<DrawnCharacter> drawn;  // reused by every run
  std::vector<XftFont*> opened;
  FcCharSet* coverage = nullptr;  // every installed font's characters
};

template <class Draw>
int32_t FontCache::ForEachRun(const display::DisplayFont& font, const char* bytes,
                              size_t length, Draw draw, int32_t visible) {
  Entry* entry = Find(font);
  if (!entry || !entry->font) return 0;
  const int64_t stop = int64_t{visible} + entry->metrics.height;
  const std::string_view text(bytes, length);
  constexpr size_t kPiece = 4096;
  constexpr size_t kChunk = 256;
  FcChar32 chars[kChunk];
  int32_t x = 0;
  size_t n = 0;
  XftFont* run_font = nullptr;
  auto flush = [&] {
    if (n == 0) return;
    XGlyphInfo extents{};
    XftTextExtents32(display, run_font, chars, static_cast<int>(n), &extents);
    draw(run_font, chars, static_cast<int>(n), x);
    x += extents.xOff;
    n = 0;
  };
  XftFont* base_font = nullptr;  // the character a mark sits on
  FcChar32 base = 0;
  for (size_t from = 0; from < text.size() && x < stop;) {
    const size_t to = DrawnPieceEnd(text, from, kPiece);
    drawn.clear();
    AppendDrawnCharacters(text.substr(from, to - from), drawn);
    from = to;
    for (const DrawnCharacter& d : drawn) {
      XftFont* f = FontFor(*entry, d.character, d.emoji, font);
      if (!f) continue;
      if (d.onPrevious && base_font) {
        // Fonts that give a mark a width of its own (monospaced ones) would
        // put it beside the character: centre it over the character instead.
        flush();
        FcChar32 mark = d.character;
        int32_t mark_advance = Advance(f, mark);
        int32_t base_advance = Advance(base_font, base);
        draw(f, &mark, 1, mark_advance == 0 ? x : x - base_advance + (base_advance - mark_advance) / 2);
        continue;
      }
      if (n == kChunk || (run_font && f != run_font)) {
        flush();
        if (x >= stop) break;
      }
      run_font = f;
      chars[n++] = d.character;
      base_font = f;
      base = d.character;
    }
  }
  flush();
  return x;
}

}  // namespace x11
