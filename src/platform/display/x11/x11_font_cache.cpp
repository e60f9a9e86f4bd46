/*
 * Opens Xft fonts for requested faces on demand and keeps them until the connection ends, so that
 * a font already found costs no new fontconfig match. Find turns a face, size and weight into a
 * cached entry; FontFor then picks the entry's own font or a fallback for one character and
 * remembers the choice there. Open has to come first, since without a connection Find returns
 * null. Entries only borrow their font pointers: the opened list is what Close walks to release
 * them.
 */
#include "internal/x11_font_cache.h"

#include <cmath>
#include <algorithm>

#include "internal/x11_fonts.h"

namespace x11 {
namespace {

bool IsColourFont(XftFont* font) {
  FcBool colour = FcFalse;
  return font->pattern && FcPatternGetBool(font->pattern, FC_COLOR, 0, &colour) == FcResultMatch &&
         colour;
}

}  // namespace

void FontCache::Open(Display* connection, int screen_number, double screen_dpi) {
  // Fonts of an earlier connection or dpi must not be served under the new one.
  Close();
  display = connection;
  screen = screen_number;
  dpi = screen_dpi;
}

void FontCache::Close() {
  if (coverage) FcCharSetDestroy(coverage);
  coverage = nullptr;
  if (!display) return;
  // Xft counts references: one close for every open.
  for (XftFont* f : opened) XftFontClose(display, f);
  opened.clear();
  entries.clear();
  display = nullptr;
}

void FontCache::Abandon() {
  if (coverage) FcCharSetDestroy(coverage);
  // With the opened list and the display cleared as well, the destructor's Close makes no Xft
  // call.
  coverage = nullptr;
  opened.clear();
  entries.clear();
  display = nullptr;
}

// Fontconfig returns the nearest font, not an exact one, so a caller that passes needs must still
// check the character. Each opened font is recorded for Close, even if the caller then rejects it.
XftFont* FontCache::OpenFont(const char* family, double points, bool bold,
                             const FcCharSet* needs) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return nullptr;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddDouble(pattern, FC_SIZE, points);
  FcPatternAddDouble(pattern, FC_DPI, dpi);
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  if (needs) FcPatternAddCharSet(pattern, FC_CHARSET, needs);
  FcResult result = FcResultNoMatch;
  FcPattern* match = XftFontMatch(display, screen, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return nullptr;
  XftFont* font = XftFontOpenPattern(display, match);  // takes the pattern
  if (!font) {
    // Xft owns the pattern only after a successful open; here it is still ours.
    FcPatternDestroy(match);
    return nullptr;
  }
  opened.push_back(font);
  return font;
}

// A font that failed to open is cached too, as an entry with a null font, so callers must test
// entry->font as well as the pointer.
FontCache::Entry* FontCache::Find(const display::DisplayFont& font) {
  if (!display) return nullptr;
  FontChoice choice = ChooseFont(font.face, font.bold);
  int32_t points = font.points > 0 ? font.points : 10;
  // Tenths of a point: size 12 gives 120, and size 0 shares the entry of an explicit 10.
  Key key{choice.family, points * 10, choice.bold};
  auto it = entries.find(key);
  if (it != entries.end()) return &it->second;
  Entry entry;
  entry.font = OpenFont(choice.family, points, choice.bold, nullptr);
  if (entry.font) {
    entry.metrics.ascent = entry.font->ascent;
    entry.metrics.descent = entry.font->descent;
    entry.metrics.height = entry.font->ascent + entry.font->descent;
    // The average over the Latin letters, as dialog units expect.
    static const FcChar8 kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    XGlyphInfo extents{};
    XftTextExtents8(display, entry.font, kLetters, 52, &extents);
    // Adding half of 52 rounds to nearest: a total of 390 gives 416 / 52 = 8, not 7.
    entry.metrics.averageCharWidth = std::max<int32_t>(1, (extents.xOff + 26) / 52);
  }
  return &entries.emplace(key, std::move(entry)).first->second;
}

XftFont* FontCache::FontFor(Entry& entry, char32_t c, bool emoji,
                            const display::DisplayFont& font) {
  // The common case first: no table lookup for what the font has.
  if (!emoji && c < 0x2000 && XftCharExists(display, entry.font, c)) return entry.font;
  // The same character can have one font as emoji and another as text, so the two are remembered
  // apart.
  char32_t key = emoji ? c | kEmojiKey : c;
  auto it = entry.fallbacks.find(key);
  if (it != entry.fallbacks.end()) return it->second;
  XftFont* chosen = FindFallback(entry, c, emoji, font);
  // No font has it: the primary's missing-glyph box says so.
  if (!chosen) chosen = entry.font;
  entry.fallbacks[key] = chosen;
  return chosen;
}

// Tries the cheap sources first and a fontconfig match last. For emoji the primary font is only
// the last resort, after the emoji family. Null means that no font was found.
XftFont* FontCache::FindFallback(Entry& entry, char32_t c, bool emoji,
                                 const display::DisplayFont& font) {
  if (!emoji && XftCharExists(display, entry.font, c)) return entry.font;
  // A font already taken for another character of the script serves this
  // one too, without asking fontconfig again.
  for (XftFont* f : entry.fallbackFonts)
    if ((!emoji || IsColourFont(f)) && XftCharExists(display, f, c)) return f;
  // A match would open some nearest font even for a character that no font has.
  if (!AnyFontHas(c)) return nullptr;
  FcCharSet* needs = FcCharSetCreate();
  if (!needs) return nullptr;
  FcCharSetAddChar(needs, c);
  FontChoice choice = ChooseFont(font.face, font.bold);
  double points = font.points > 0 ? font.points : 10;
  XftFont* found = nullptr;
  for (const char* family : {emoji ? "emoji" : nullptr, choice.family}) {
    if (!family) continue;
    XftFont* f = OpenFont(family, points, choice.bold, needs);
    if (f && XftCharExists(display, f, c)) {
      found = f;
      break;
    }
  }
  FcCharSetDestroy(needs);
  if (!found && emoji && XftCharExists(display, entry.font, c)) found = entry.font;
  // Opening a matching pattern again can give a pointer already listed.
  if (found && found != entry.font &&
      std::find(entry.fallbackFonts.begin(), entry.fallbackFonts.end(), found) ==
          entry.fallbackFonts.end())
    entry.fallbackFonts.push_back(found);
  return found;
}

// The union of all installed fonts' characters is built on first use and kept until Close or
// Abandon, so fonts installed in between go unnoticed.
bool FontCache::AnyFontHas(char32_t c) {
  if (!coverage) {
    coverage = FcCharSetCreate();
    FcPattern* all = FcPatternCreate();
    FcObjectSet* wanted = FcObjectSetBuild(FC_CHARSET, nullptr);
    FcFontSet* fonts = all && wanted ? FcFontList(nullptr, all, wanted) : nullptr;
    for (int i = 0; fonts && coverage && i < fonts->nfont; ++i) {
      FcCharSet* chars = nullptr;
      if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &chars) == FcResultMatch)
        FcCharSetMerge(coverage, chars, nullptr);
    }
    if (fonts) FcFontSetDestroy(fonts);
    if (wanted) FcObjectSetDestroy(wanted);
    if (all) FcPatternDestroy(all);
  }
  // Without a list, ask fontconfig character by character.
  return !coverage || FcCharSetCount(coverage) == 0 || FcCharSetHasChar(coverage, c);
}

int32_t FontCache::Advance(XftFont* font, FcChar32 c) {
  XGlyphInfo extents{};
  XftTextExtents32(display, font, &c, 1, &extents);
  // The pen movement, not the ink width: a space has no ink but still advances.
  return extents.xOff;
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
