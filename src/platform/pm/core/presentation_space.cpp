// Presentation spaces: drawing in a window's coordinates (origin bottom-left),
// clipped to the window, its ancestors and, while painting, the update area,
// onto the surface of the top-level window.
#include "internal/presentation_space.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "internal/display_link.h"
#include "platform/pm/core/process_handles.h"
#include "internal/window_manager.h"
#include "platform/pm/pm_gpi.h"

namespace pmcore {

// State behind one HPS. The surface and origin are fixed when NewSpace makes the record; of the
// geometry, only the clip changes later.
struct Space {
  HWND hwnd = 0;
  ULONG surface = 0;
  POINTL origin{0, 0};
  RECTL clip{0, 0, 0, 0};  // window coordinates
  bool painting = false;
  bool fromBeginPaint = false;  // ends with the paint
  RECTL savedClip{0, 0, 0, 0};  // of a WinGetPS space lent to WinBeginPaint
  bool rgb = false;
  // Empty means the default colours apply. Resolve passes over it while rgb is set.
  std::vector<LONG> table;  // a logical colour table loaded with LCOLF_CONSECRGB
  LONG color = CLR_DEFAULT;
  LONG backColor = CLR_DEFAULT;
  // In window coordinates. GpiMove sets it, GpiLine and GpiCharString advance it, and GpiBox reads
  // it without moving it.
  POINTL position{0, 0};
  std::string font;
};

namespace {

constexpr const char* kDefaultFont = "10.System Proportional";

// Colours of the default logical colour table, CLR_WHITE (-2) to CLR_PALEGRAY (15).
const LONG defaultTable[18] = {
    0x00FFFFFF, 0x00000000, 0x00FFFFFF, 0x000000FF, 0x00FF0000, 0x00FF00FF,
    0x0000FF00, 0x0000FFFF, 0x00FFFF00, 0x00000000, 0x00808080, 0x00000080,
    0x00800000, 0x00800080, 0x00008000, 0x00008080, 0x00808000, 0x00CCCCCC,
};

// The table starts at CLR_WHITE, so -2 reads entry 0 and 15 reads entry 17. An index outside that
// range gives black.
LONG DefaultIndexColor(LONG index) {
  if (index >= CLR_WHITE && index <= CLR_PALEGRAY) return defaultTable[index - CLR_WHITE];
  if (index == CLR_DEFAULT) return 0x00000000;
  return 0x00000000;
}

// The window table's lock must be held for as long as the pointer is used, since WinReleasePS or
// WinEndPaint on another thread can remove the record.
Space* FindSpace(HPS hps) { return Handles().spaces.Find(hps); }

// The order of the tests matters: system colours and CLR_DEFAULT keep their meaning even when the
// space takes plain RGB values or has its own table. An index beyond that table falls back to the
// default colours. A null s is allowed and also gets the defaults.
LONG Resolve(const Space* s, LONG color, bool background) {
  if (color <= SYSCLR_HELPHILITE && color >= SYSCLR_SHADOWHILITEBGND) {
    return WinQuerySysColor(HWND_DESKTOP, color, 0);
  }
  if (color == CLR_DEFAULT) return background ? 0x00FFFFFF : 0x00000000;
  if (s && s->rgb) return color & 0x00FFFFFF;
  if (s && color >= 0 && static_cast<size_t>(color) < s->table.size()) return s->table[color];
  return DefaultIndexColor(color);
}

std::string WindowFont(HWND hwnd) {
  char buffer[128];
  // One byte is held back so that buffer[n] stays inside the array even when the value fills the
  // rest.
  ULONG n = WinQueryPresParam(hwnd, PP_FONTNAMESIZE, 0, nullptr, sizeof buffer - 1, buffer, 0);
  if (n == 0) return kDefaultFont;
  buffer[n] = '\0';
  return std::string(buffer, strnlen(buffer, n));
}

// Visible part of w (window coordinates): w clipped by each ancestor.
RECTL VisibleRect(const Window* w) {
  RECTL r{0, 0, w->cx, w->cy};
  LONG dx = 0, dy = 0;
  const Window* cur = w;
  // dx, dy is the position of w within the ancestor being tested, so each ancestor is shifted back
  // into w's coordinates. A 200 by 20 window at (10, 5) in a 100 by 50 parent meets p = (-10, -5,
  // 90, 45) and is cut to (0, 0, 90, 20).
  while (cur->parent && cur->parent != HWND_DESKTOP && cur->parent != HWND_OBJECT) {
    dx += cur->x;
    dy += cur->y;
    const Window* parent = Find(cur->parent);
    if (!parent) break;
    RECTL p{-dx, -dy, parent->cx - dx, parent->cy - dy};
    Intersect(r, r, p);
    cur = parent;
  }
  return r;
}

// Needs the window table's lock. The clip comes from the caller because painting also limits it to
// the update area. Returns 0, with the error set, when the table gives no handle.
HPS NewSpace(Window* w, const RECTL& clip, bool painting, std::string font) {
  Space s;
  s.hwnd = w->hwnd;
  HWND top = 0;
  s.origin = OriginInTopLevel(w, &top);
  Window* t = top ? Find(top) : nullptr;
  s.surface = t ? t->surface : 0;
  s.clip = clip;
  s.painting = painting;
  s.font = std::move(font);
  const HPS h = Handles().spaces.Make(std::move(s));
  if (!h) SetError(PMERR_HEAP_OUT_OF_MEMORY);
  return h;
}

RECTL ToTop(const Space& s, const RECTL& r) {
  return RECTL{r.xLeft + s.origin.x, r.yBottom + s.origin.y, r.xRight + s.origin.x,
               r.yTop + s.origin.y};
}

void Fill(Space& s, const RECTL& r, LONG rgb) {
  RECTL c;
  // Clipping is done in window coordinates before the move to the surface's, so a rectangle wholly
  // outside the clip neither draws nor adds damage.
  if (!Intersect(c, r, s.clip)) return;
  SurfaceFill(s.surface, ToTop(s, c), rgb, ToTop(s, s.clip));
  AddDamage(s.surface, ToTop(s, c));
}

void Line(Space& s, POINTL a, POINTL b, LONG rgb) {
  POINTL ta{a.x + s.origin.x, a.y + s.origin.y}, tb{b.x + s.origin.x, b.y + s.origin.y};
  SurfaceLine(s.surface, ta, tb, rgb, ToTop(s, s.clip));
  // The end points belong to the line but a rectangle's right and top edges do not, hence the + 1.
  // A line from (2, 3) to (5, 3) gives the box (2, 3, 6, 4); without it the box would have no
  // height.
  RECTL box{std::min(ta.x, tb.x), std::min(ta.y, tb.y), std::max(ta.x, tb.x) + 1,
            std::max(ta.y, tb.y) + 1};
  RECTL damaged;
  if (Intersect(damaged, box, ToTop(s, s.clip))) AddDamage(s.surface, damaged);
}

// Text whose baseline starts at p; returns its width.
LONG Text(Space& s, POINTL p, const char* text, size_t n, LONG rgb) {
  FontInfo f = FontMetricsOf(s.font);
  LONG width = TextWidth(s.font, text, n);
  // The surface takes the bottom left corner of the text cell, which lies the descent below the
  // baseline.
  POINTL t{p.x + s.origin.x, p.y - f.descent + s.origin.y};
  SurfaceText(s.surface, t.x, t.y, text, n, s.font, rgb, ToTop(s, s.clip));
  RECTL box{t.x, t.y, t.x + width, t.y + f.height};
  RECTL damaged;
  if (Intersect(damaged, box, ToTop(s, s.clip))) AddDamage(s.surface, damaged);
  return width;
}

}  // namespace

bool QueryPresentationSpace(HPS hps, PresentationSpaceInfo* info) {
  Lock lock(State().lock);
  Space* s = FindSpace(hps);
  if (!s || !info) return false;
  info->hwnd = s->hwnd;
  info->surface = s->surface;
  info->origin = s->origin;
  info->clip = s->clip;
  info->font = s->font;
  info->rgb = s->rgb;
  return true;
}

// An unknown handle is not an error here: the colour is then resolved against the default table.
LONG ResolveColor(HPS hps, LONG color) {
  Lock lock(State().lock);
  return Resolve(FindSpace(hps), color, false);
}

}  // namespace pmcore

using namespace pmcore;

HPS WinBeginPaint(HWND hwnd, HPS hps, PRECTL prclPaint) {
  std::string font = WindowFont(hwnd);
  Lock lock(State().lock);
  Window* w = Find(hwnd);
  if (!w || hwnd == HWND_DESKTOP) {
    SetError(PMERR_INVALID_HWND);
    return 0;
  }
  // Copied before ClearUpdate, as the clip and prclPaint still need it. A window with nothing
  // invalid gets an empty rectangle.
  RECTL update = w->invalid ? w->update : RECTL{0, 0, 0, 0};
  ClearUpdate(w);
  RECTL clip;
  Intersect(clip, update, VisibleRect(w));
  // The caller gets the whole update rectangle, including what ancestors hide; only the clip is
  // cut to the visible part.
  if (prclPaint) *prclPaint = update;
  if (hps) {
    Space* s = FindSpace(hps);
    if (!s || s->hwnd != hwnd) {
      SetError(PMERR_INVALID_HPS);
      return 0;
    }
    // WinEndPaint puts this back. There is room for one saved clip, so a lent space must be ended
    // before it is lent again.
    s->savedClip = s->clip;
    s->clip = clip;
    s->painting = true;
    return hps;
  }
  HPS h = NewSpace(w, clip, true, std::move(font));
  // Tells WinEndPaint that the handle was made for this paint and has to be removed with it.
  if (h) FindSpace(h)->fromBeginPaint = true;
  return h;
}

BOOL WinEndPaint(HPS hps) {
  Lock lock(State().lock);
  Space* found = FindSpace(hps);
  if (!found) {
    SetError(PMERR_INVALID_HPS);
    return FALSE;
  }
  Space& s = *found;
  if (!s.painting) return FALSE;
  s.painting = false;
  // A space from WinGetPS outlives the paint; one from WinBeginPaint does not.
  if (!s.fromBeginPaint) {
    s.clip = s.savedClip;
    return TRUE;
  }
  // The reference s is dead after this.
  Handles().spaces.Remove(hps);
  return TRUE;
}

HPS WinGetPS(HWND hwnd) {
  std::string font = WindowFont(hwnd);
  Lock lock(State().lock);
  Window* w = Find(hwnd);
  if (!w) {
    SetError(PMERR_INVALID_HWND);
    return 0;
  }
  // The desktop's space draws nowhere, but measures text in the default
  // font, which is what windows not yet made ask it for.
  return NewSpace(w, VisibleRect(w), false, std::move(font));
}

BOOL WinReleasePS(HPS hps) {
  Lock lock(State().lock);
  if (!Handles().spaces.Remove(hps)) {
    SetError(PMERR_INVALID_HPS);
    return FALSE;
  }
  return TRUE;
}

BOOL WinFillRect(HPS hps, const RECTL* prcl, LONG lColor) {
  Lock lock(State().lock);
  Space* s = FindSpace(hps);
  if (!s || !prcl) {
    SetError(PMERR_INVALID_HPS);
    return FALSE;
  }
  // Resolved as a background, so CLR_DEFAULT fills with white rather than black.
  Fill(*s, *prcl, Resolve(s, lColor, true));
  return TRUE;
}

BOOL WinDrawBorder(HPS hps, const RECTL* prcl, LONG cx, LONG cy, LONG clrFore, LONG clrBack,
                   ULONG flCmd) {
  Lock lock(State().lock);
  Space* s = FindSpace(hps);
  if (!s || !prcl) {
    SetError(PMERR_INVALID_HPS);
    return FALSE;
  }
  const RECTL& r = *prcl;
  LONG fore = Resolve(s, clrFore, false);
  if (flCmd & DB_INTERIOR) {
    Fill(*s, RECTL{r.xLeft + cx, r.yBottom + cy, r.xRight - cx, r.yTop - cy},
         Resolve(s, clrBack, true));
  }
  // The side strips run the full height and cover the corners again in the same colour. For (0, 0,
  // 100, 50) with cx 2 and cy 1, the strips are (0, 0, 100, 1), (0, 49, 100, 50), (0, 0, 2, 50)
  // and (98, 0, 100, 50), around an interior of (2, 1, 98, 49).
  Fill(*s, RECTL{r.xLeft, r.yBottom, r.xRight, r.yBottom + cy}, fore);
  Fill(*s, RECTL{r.xLeft, r.yTop - cy, r.xRight, r.yTop}, fore);
  Fill(*s, RECTL{r.xLeft, r.yBottom, r.xLeft + cx, r.yTop}, fore);
  Fill(*s, RECTL{r.xRight - cx, r.yBottom, r.xRight, r.yTop}, fore);
  return TRUE;
}

// Returns how many characters of the input were used up, markers included, so a caller breaking
// lines can advance its pointer by the result.
LONG WinDrawText(HPS hps, LONG cchText, PCCH lpchText, PRECTL prcl, LONG clrFore,
                 LONG clrBack, ULONG flCmd) {
  Lock lock(State().lock);
  Space* s = FindSpace(hps);
  if (!s || !prcl || !lpchText) {
    SetError(PMERR_INVALID_HPS);
    return 0;
  }
  size_t n = cchText < 0 ? std::strlen(lpchText) : static_cast<size_t>(cchText);
  // Mnemonic markers are dropped from what is drawn and the next letter underlined.
  std::string text;
  // Index into the stripped text, not the input: "E~xit" gives "Exit" and 1. Only the first marker
  // with a character after it counts; later ones are drawn as they are.
  size_t mnemonic = std::string::npos;
  for (size_t i = 0; i < n; ++i) {
    if ((flCmd & DT_MNEMONIC) && lpchText[i] == '~' && mnemonic == std::string::npos &&
        i + 1 < n) {
      mnemonic = text.size();
      continue;
    }
    text.push_back(lpchText[i]);
  }
  FontInfo f = FontMetricsOf(s->font);
  LONG available = prcl->xRight - prcl->xLeft;
  size_t drawn = text.size();
  size_t consumed = n;
  if (flCmd & DT_WORDBREAK) {
    // One line: as many whole words as fit (at least one word); the caller
    // draws the rest on the next line with what is left.
    size_t end = 0, lastBreak = 0;
    // Each turn adds the spaces and the word after end, measuring from the start of the line. The
    // lastBreak test lets the first word through however wide it is, so the caller makes progress.
    // If "one two three" has room for two words, end goes 3, 7 and stops.
    while (end < text.size() && text[end] != '\n') {
      size_t next = end;
      while (next < text.size() && text[next] == ' ') ++next;
      size_t wordEnd = next;
      while (wordEnd < text.size() && text[wordEnd] != ' ' && text[wordEnd] != '\n') ++wordEnd;
      if (lastBreak > 0 && TextWidth(s->font, text.data(), wordEnd) > available) break;
      end = wordEnd;
      lastBreak = wordEnd;
    }
    drawn = end;
    size_t skip = end;
    while (skip < text.size() && (text[skip] == ' ')) ++skip;
    // One newline is used up with the line, so a text starting with one draws an empty line and
    // still returns at least 1.
    if (skip < text.size() && text[skip] == '\n') ++skip;
    // skip counts stripped characters, so a marker passed on the way adds one. "one two three"
    // gives 8 when broken after "two"; "o~ne two three" gives 9.
    consumed = skip + (mnemonic != std::string::npos && mnemonic < skip ? 1 : 0);
  }
  LONG width = TextWidth(s->font, text.data(), drawn);
  LONG x = prcl->xLeft;
  // Later flags win: DT_RIGHT over DT_CENTER, and DT_BOTTOM over DT_VCENTER. With edges 10 and 110
  // and a width of 40, x is 40 centred and 70 at the right.
  if (flCmd & DT_CENTER) x = prcl->xLeft + (available - width) / 2;
  if (flCmd & DT_RIGHT) x = prcl->xRight - width;
  LONG top = prcl->yTop - f.height;
  LONG y = top;
  if (flCmd & DT_VCENTER) y = prcl->yBottom + (prcl->yTop - prcl->yBottom - f.height) / 2;
  if (flCmd & DT_BOTTOM) y = prcl->yBottom;
  // Measuring ends here, before anything is drawn; prcl is overwritten with the box of the text.
  if (flCmd & DT_QUERYEXTENT) {
    *prcl = RECTL{x, y, x + width, y + f.height};
    return static_cast<LONG>(consumed);
  }
  if (flCmd & DT_ERASERECT) Fill(*s, *prcl, Resolve(s, clrBack, true));
  LONG fore = Resolve(s, (flCmd & DT_HALFTONE) ? SYSCLR_MENUDISABLEDTEXT : clrFore, false);
  // The clip is narrowed to the rectangle for the text and underline only. Any return added before
  // the restore below would leave the space clipped.
  RECTL saved = s->clip;
  Intersect(s->clip, s->clip, *prcl);
  Text(*s, POINTL{x, y + f.descent}, text.data(), drawn, fore);
  // With word break the marked letter may belong to a later line, which then gets no underline
  // here.
  if (mnemonic != std::string::npos && mnemonic < drawn) {
    LONG mx = x + TextWidth(s->font, text.data(), mnemonic);
    LONG mw = std::max<LONG>(TextWidth(s->font, text.data() + mnemonic, 1), 1);
    // One unit below the baseline, or on the cell's bottom row when the font has no descent.
    LONG uy = f.descent > 0 ? y + f.descent - 1 : y;
    Line(*s, POINTL{mx, uy}, POINTL{mx + mw - 1, uy}, fore);
  }
  s->clip = saved;
  return static_cast<LONG>(consumed);
}

BOOL GpiCreateLogColorTable(HPS hps, ULONG flOptions, LONG lFormat, LONG lStart, LONG lCount,
                            PLONG alTable) {
  Lock lock(State().lock);
  Space* s = FindSpace(hps);
  if (!s) {
    SetError(PMERR_INVALID_HPS);
    return FALSE;
  }
  // Done before the format is looked at, so LCOLF_CONSECRGB with LCOL_RESET starts from the
  // default colours instead of extending the earlier table.
  if (flOptions & LCOL_RESET) {
    s->rgb = false;
    s->table.clear();
  }
  switch (lFormat) {
    case LCOLF_RGB:
      // The table is kept, only bypassed: a later LCOLF_CONSECRGB without a reset builds on it.
      s->rgb = true;
      return TRUE;
    case LCOLF_DEFAULT:
      s->rgb = false;
      s->table.clear();
      return TRUE;
    case LCOLF_CONSECRGB:
      if (lStart < 0 || lCount < 0 || (lCount && !alTable)) return FALSE;
      s->rgb = false;
      // Seeded with the defaults for 0 to 15, so indexes the caller does not load keep their usual
      // colours. Loading 2 colours from 20 grows the table from 16 to 22 entries, with 16 to 19
      // black.
      if (s->table.empty()) {
        for (LONG i = 0; i <= CLR_PALEGRAY; ++i) s->table.push_back(DefaultIndexColor(i));
      }
      if (s->table.size() < static_cast<size_t>(lStart + lCount)) {
        s->table.resize(static_cast<size_t>(lStart + lCount), 0);
      }
      for (LONG i = 0; i < lCount; ++i) s->table[static_cast<size_t>(lStart + i)] = alTable[i];
      return TRUE;
    default:
      SetError(PMERR_INVALID_PARAMETERS);
      return FALSE;
  }
}

LONG GpiQueryRGBColor(HPS hps, ULONG /*flOptions*/, LONG lColorIndex) {
  Lock lock(State().lock);
  return Resolve(FindSpace(hps), lColorIndex, false);
}

BOOL GpiSetColor(HPS hps, LONG lColor) {
  Lock lock(State().lock);
  Space* s = FindSpace(hps);
  if (!s) return FALSE;
  // Stored as given and resolved at each drawing call, so a colour table loaded later changes what
  // it draws.
  s->color = lColor;
  return TRUE;
}

LONG GpiQueryColor(HPS hps) {
  Lock lock(State().lock);
  Space* s = FindSpace(hps);
  return s ? s->color : CLR_ERROR;
}

BOOL GpiSetBackColor(HPS hps, LONG lColor) {
  Lock lock(State().lock);
  Space* s = FindSpace(hps);
  if (!s) return FALSE;
  s->backColor = lColor;
  return TRUE;
}

LONG GpiQueryBackColor(HPS hps) {
  Lock lock(State().lock);
  Space* s = FindSpace(hps);
  return s ? s->backColor : CLR_ERROR;
}

BOOL GpiMove(HPS hps, const POINTL* pptl) {
  Lock lock(State().lock);
  Space* s = FindSpace(hps);
  if (!s || !pptl) return FALSE;
  s->position = *pptl;
  return TRUE;
}

BOOL GpiQueryCurrentPosition(HPS hps, PPOINTL pptl) {
  Lock lock(State().lock);
  Space* s = FindSpace(hps);
  if (!s || !pptl) return FALSE;
  *pptl = s->position;
  return TRUE;
}

LONG GpiLine(HPS hps, const POINTL* pptlEndPoint) {
  Lock lock(State().lock);
  Space* s = FindSpace(hps);
  if (!s || !pptlEndPoint) return GPI_ERROR;
  Line(*s, s->position, *pptlEndPoint, Resolve(s, s->color, false));
  // Moving the position to the end point lets successive calls draw a connected path.
  s->position = *pptlEndPoint;
  return GPI_OK;
}

LONG GpiBox(HPS hps, LONG lControl, const POINTL* pptlPoint, LONG /*lHRound*/,
            LONG /*lVRound*/) {
  Lock lock(State().lock);
  Space* s = FindSpace(hps);
  if (!s || !pptlPoint) return GPI_ERROR;
  POINTL a = s->position, b = *pptlPoint;
  // The corners may come in either order and both belong to the box. From (8, 3) to (2, 6) gives
  // (2, 3, 9, 7), and the outline takes 1 off the right and top to run along 8 and 6.
  RECTL r{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
  LONG rgb = Resolve(s, s->color, false);
  if (lControl & DRO_FILL) Fill(*s, r, rgb);
  if (lControl & DRO_OUTLINE) {
    Line(*s, POINTL{r.xLeft, r.yBottom}, POINTL{r.xRight - 1, r.yBottom}, rgb);
    Line(*s, POINTL{r.xRight - 1, r.yBottom}, POINTL{r.xRight - 1, r.yTop - 1}, rgb);
    Line(*s, POINTL{r.xRight - 1, r.yTop - 1}, POINTL{r.xLeft, r.yTop - 1}, rgb);
    Line(*s, POINTL{r.xLeft, r.yTop - 1}, POINTL{r.xLeft, r.yBottom}, rgb);
  }
  return GPI_OK;
}

LONG GpiCharStringAt(HPS hps, const POINTL* pptl, LONG lCount, PCCH pchString) {
  // A null point fails here before any drawing. The position stays moved even if the string is
  // then refused.
  if (!GpiMove(hps, pptl)) return GPI_ERROR;
  return GpiCharString(hps, lCount, pchString);
}

LONG GpiCharString(HPS hps, LONG lCount, PCCH pchString) {
  Lock lock(State().lock);
  Space* s = FindSpace(hps);
  if (!s || lCount < 0 || (lCount && !pchString)) return GPI_ERROR;
  LONG width = Text(*s, s->position, pchString, static_cast<size_t>(lCount),
                    Resolve(s, s->color, false));
  // The next string continues where this one ended, at the point GpiQueryTextBox reports as
  // TXTBOX_CONCAT.
  s->position.x += width;
  return GPI_OK;
}

BOOL GpiQueryTextBox(HPS hps, LONG lCount1, PCCH pchString, LONG lCount2, PPOINTL aptlPoints) {
  Lock lock(State().lock);
  Space* s = FindSpace(hps);
  // All the points are written, so an array shorter than TXTBOX_COUNT is refused. They are
  // relative to the start of the baseline, which puts the bottom corners at minus the descent.
  if (!s || lCount1 < 0 || !aptlPoints || lCount2 < TXTBOX_COUNT) return FALSE;
  FontInfo f = FontMetricsOf(s->font);
  LONG w = pchString ? TextWidth(s->font, pchString, static_cast<size_t>(lCount1)) : 0;
  aptlPoints[TXTBOX_TOPLEFT] = POINTL{0, f.ascent};
  aptlPoints[TXTBOX_BOTTOMLEFT] = POINTL{0, -f.descent};
  aptlPoints[TXTBOX_TOPRIGHT] = POINTL{w, f.ascent};
  aptlPoints[TXTBOX_BOTTOMRIGHT] = POINTL{w, -f.descent};
  aptlPoints[TXTBOX_CONCAT] = POINTL{w, 0};
  return TRUE;
}

BOOL GpiQueryFontMetrics(HPS hps, LONG lMetricsLength, PFONTMETRICS pfmMetrics) {
  Lock lock(State().lock);
  Space* s = FindSpace(hps);
  if (!s || !pfmMetrics || lMetricsLength <= 0) return FALSE;
  FontInfo f = FontMetricsOf(s->font);
  FONTMETRICS m{};
  // Font names are a size, a dot and a face: "10.System Proportional" splits at 2 into "System
  // Proportional". Without a dot the whole name is the face.
  const size_t dot = s->font.find('.');
  const std::string_view face = std::string_view(s->font).substr(dot == std::string::npos ? 0 : dot + 1);
  // The records are zeroed: what is copied ends in a NUL.
  std::memcpy(m.szFamilyname, face.data(), std::min(face.size(), sizeof m.szFamilyname - 1));
  std::memcpy(m.szFacename, face.data(), std::min(face.size(), sizeof m.szFacename - 1));
  m.lEmHeight = f.height;
  m.lXHeight = f.ascent / 2;
  m.lMaxAscender = f.ascent;
  m.lMaxDescender = f.descent;
  m.lLowerCaseAscent = f.ascent;
  m.lLowerCaseDescent = f.descent;
  m.lAveCharWidth = f.averageWidth;
  m.lMaxCharInc = f.maxWidth;
  m.lEmInc = f.maxWidth;
  m.lMaxBaselineExt = f.height;
  // atoi stops at the dot, and the field is in tenths of a point: "10.System Proportional" gives
  // 100.
  m.sNominalPointSize = static_cast<SHORT>(std::atoi(s->font.c_str()) * 10);
  m.fsType = f.fixed ? FM_TYPE_FIXED : 0;
  // A caller passing a shorter length gets just the leading part of the record, and nothing is
  // written beyond it.
  std::memcpy(pfmMetrics, &m, std::min<size_t>(sizeof m, static_cast<size_t>(lMetricsLength)));
  return TRUE;
}

BOOL GpiSetFontNameSize(HPS hps, PCSZ pszFontNameSize) {
  Lock lock(State().lock);
  Space* s = FindSpace(hps);
  if (!s || !pszFontNameSize) return FALSE;
  s->font = pszFontNameSize;
  return TRUE;
}
