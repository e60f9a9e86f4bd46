// The pixel look of the frame and the dialog controls; menus, multi-line
// entry fields and scroll bars have files of their own.
#include "internal/pixel_look.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "internal/cell_primitives.h"
#include "internal/drawing.h"
#include "internal/pixel_look_shapes.h"
#include "platform/pm/look/mnemonic_text.h"
#include "platform/pm/look/text_lines.h"
#include "text/character.h"
#include "text/code_page.h"

namespace pmlook {
namespace {

// The palette: light greys, dark text, one blue accent.
constexpr LONG kText = 0x202020;
constexpr LONG kTextDisabled = 0x9A9996;
constexpr LONG kBorder = 0xC0BFBC;
constexpr LONG kBorderStrong = 0x9A9996;  // check boxes and radio buttons
constexpr LONG kBorderDisabled = 0xDEDDDA;
constexpr LONG kButton = 0xFBFBFB;
constexpr LONG kButtonPressed = 0xD8D7D4;
constexpr LONG kButtonDisabled = 0xF4F4F3;
constexpr LONG kAccent = 0x3584E4;
constexpr LONG kAccentBorder = 0x1C71D8;
constexpr LONG kAccentPressed = 0x1A5FB4;
constexpr LONG kAccentDisabled = 0x99C1F1;
constexpr LONG kOnAccent = 0xFFFFFF;
constexpr LONG kField = 0xFFFFFF;
constexpr LONG kFieldDisabled = 0xF6F6F5;
constexpr LONG kTrack = 0xE6E5E2;
constexpr LONG kThumb = 0xA8A6A2;
constexpr LONG kCursorRow = 0xE8F0FC;

LONG Px(double v) { return static_cast<LONG>(std::lround(v)); }

RECTL Inset(const RECTL& r, LONG dx, LONG dy) {
  return RECTL{r.xLeft + dx, r.yBottom + dy, std::max(r.xLeft + dx, r.xRight - dx),
               std::max(r.yBottom + dy, r.yTop - dy)};
}

struct Font {
  LONG ascent = 1, descent = 0, average = 1;
};

// The default font as last measured on a window. Message boxes and the help
// window size themselves with the desktop's presentation space, which the
// window system does not hand out; they get these metrics instead of a font
// one pixel high.
thread_local Font defaultFont;
thread_local bool defaultFontKnown = false;

Font FontOf(HPS hps) {
  FONTMETRICS fm{};
  Font f;
  if (GpiQueryFontMetrics(hps, sizeof fm, &fm)) {
    f.ascent = std::max<LONG>(fm.lMaxAscender, 1);
    f.descent = std::max<LONG>(fm.lMaxDescender, 0);
    f.average = std::max<LONG>(fm.lAveCharWidth, 1);
    if (fm.sNominalPointSize == 100 && std::strcmp(fm.szFacename, "System Proportional") == 0) {
      defaultFont = f;
      defaultFontKnown = true;
    }
  } else if (defaultFontKnown) {
    f = defaultFont;
  }
  return f;
}

// The baseline that centres one line of the font in r.
LONG CentredBaseline(const RECTL& r, const Font& f) {
  return r.yBottom + (Height(r) - (f.ascent + f.descent) + 1) / 2 + f.descent;
}

// The advance of a text measured no further than it takes to see that it
// passes `limit`: exact up to the limit, some width beyond it past it. Widths
// add up over whole characters, so a start of the text that passes the limit
// means the whole does.
LONG AdvanceUpTo(HPS hps, const char* s, LONG n, LONG limit) {
  const text::CodePage cp = text::RunCodePage();
  const std::string_view all(s, static_cast<size_t>(std::max<LONG>(n, 0)));
  for (size_t part = static_cast<size_t>(std::max<LONG>(limit, 0)) + 1; part < all.size(); part *= 2) {
    size_t cut = text::CharacterStartAtOrBefore(cp, all, part);
    if (cut == 0) cut = text::CharacterLength(cp, all, 0);
    const LONG advance = TextAdvance(hps, s, static_cast<LONG>(cut));
    if (advance > limit) return advance;
  }
  return TextAdvance(hps, s, n);
}

// Draws a label with its mnemonic letter underlined; returns its width.
LONG DrawLabel(PixelPainter& p, LONG x, LONG baseline, const ShownLabel& label, LONG rgb,
               double scale) {
  p.Text(x, baseline, label.text, label.length, rgb);
  if (label.mnemonic >= 0) {
    LONG ux = x + TextAdvance(p.Hps(), label.text, static_cast<LONG>(label.mnemonic));
    LONG uw = TextAdvance(p.Hps(), label.text + label.mnemonic, 1);
    LONG thick = std::max<LONG>(1, Px(scale));
    p.Fill(RECTL{ux, baseline - 1 - thick, ux + uw, baseline - 1}, rgb);
  }
  return TextAdvance(p.Hps(), label.text, label.length);
}

// How many bytes of text fit in width (every glyph takes at least a pixel).
LONG Fitting(HPS hps, const char* s, LONG n, LONG width) {
  n = std::min(n, std::max<LONG>(width, 0));
  if (TextAdvance(hps, s, n) <= width) return n;
  LONG lo = 0, hi = n;
  while (lo < hi) {
    LONG mid = (lo + hi + 1) / 2;
    if (TextAdvance(hps, s, mid) <= width) lo = mid;
    else hi = mid - 1;
  }
  return lo;
}

// The accent ring around a focused control, drawn in the outer ring pixels of r.
void FocusRing(PixelPainter& p, const RECTL& r, double radius, double scale, LONG back) {
  p.RoundedBox(r, radius, 2 * scale, BlendRgb(back, kAccent, 0.6), back, back);
}

// A check box or radio button mark: the square or disc at the left, centred.
RECTL MarkRect(const RECTL& rect, double scale) {
  LONG size = std::min<LONG>(Px(16 * scale), std::max<LONG>(Height(rect) - 2, 4));
  LONG ring = Px(2 * scale);
  LONG bottom = rect.yBottom + (Height(rect) - size) / 2;
  return RECTL{rect.xLeft + ring, bottom, rect.xLeft + ring + size, bottom + size};
}

// A check box or a radio button: the background, the mark in its square at
// the left (drawMark(painter, square, line width, background)) with the
// focus ring around it, square or round, and the label after it.
template <class DrawMark>
void DrawMarked(HPS hps, const RECTL& rect, const char* text, const ControlState& state, double s,
                bool round, DrawMark drawMark) {
  PixelPainter p(hps);
  LONG back = p.Rgb(SYSCLR_DIALOGBACKGROUND);
  p.Fill(rect, back);
  RECTL mark = MarkRect(rect, s);
  LONG ring = Px(2 * s);
  if (state.focused && !state.disabled) {
    RECTL around = Inset(mark, -ring, -ring);
    FocusRing(p, around, round ? Width(around) / 2.0 : 4 * s + ring, s, back);
  }
  drawMark(p, mark, std::max(1.0, std::round(s)), back);
  ShownLabel label(text);
  DrawLabel(p, mark.xRight + Px(8 * s), CentredBaseline(rect, FontOf(hps)), label,
            state.disabled ? kTextDisabled : kText, s);
}

}  // namespace

LONG TextAdvance(HPS hps, const char* s, LONG n) {
  if (n <= 0) return 0;
  POINTL box[TXTBOX_COUNT] = {};
  if (!GpiQueryTextBox(hps, n, s, TXTBOX_COUNT, box)) return n;
  return box[TXTBOX_CONCAT].x;
}

double PixelLook::Scale(HPS hps) {
  Font f = FontOf(hps);
  // A 10-point sans-serif line at 96 DPI is 17 pixels high.
  scale = std::max(1.0, (f.ascent + f.descent) / 17.0);
  return scale;
}

LONG PixelLook::CharWidth(HPS hps) { return FontOf(hps).average; }

LONG PixelLook::CharHeight(HPS hps) {
  Font f = FontOf(hps);
  return f.ascent + f.descent;
}

LONG PixelLook::TextWidth(HPS hps, const char* text, LONG length) {
  return text ? TextAdvance(hps, text, length) : 0;
}

LONG PixelLook::LabelWidth(HPS hps, const char* text, LONG length) {
  if (!text || length <= 0) return 0;
  ShownLabel label(text, length);
  return TextAdvance(hps, label.text, label.length);
}

// The window manager draws title bar, system menu, buttons and borders:
// the frame holds only the menu bar, the scroll bars and the client.
FrameLayout PixelLook::LayoutFrame(SIZEL frame, ULONG fcf, ULONG, bool) {
  FrameLayout l{};
  LONG w = std::max<LONG>(frame.cx, 0), h = std::max<LONG>(frame.cy, 0);
  LONG top = h;
  if (fcf & FCF_MENU) {
    LONG bar = Px(28 * scale);
    l.menu = RECTL{0, std::max<LONG>(top - bar, 0), w, top};
    top = l.menu.yBottom;
  }
  LONG bar = ScrollBarWidth();
  LONG bottom = 0, right = w;
  if (fcf & FCF_VERTSCROLL) right = std::max<LONG>(0, w - bar);
  if (fcf & FCF_HORZSCROLL) {
    l.horzScroll = RECTL{0, 0, right, std::min(bar, top)};
    bottom = l.horzScroll.yTop;
  }
  if (fcf & FCF_VERTSCROLL) l.vertScroll = RECTL{right, bottom, w, top};
  l.client = RECTL{0, bottom, right, std::max(bottom, top)};
  return l;
}

SIZEL PixelLook::FrameSizeForClient(SIZEL client, ULONG fcf, ULONG, bool) {
  SIZEL s = client;
  if (fcf & FCF_MENU) s.cy += Px(28 * scale);
  if (fcf & FCF_HORZSCROLL) s.cy += ScrollBarWidth();
  if (fcf & FCF_VERTSCROLL) s.cx += ScrollBarWidth();
  return s;
}

LONG PixelLook::ListItemHeight(HPS hps) { return CharHeight(hps) + Px(8 * Scale(hps)); }
LONG PixelLook::EntryFieldHeight(HPS hps) { return CharHeight(hps) + Px(12 * Scale(hps)); }
LONG PixelLook::ScrollBarWidth() { return Px(12 * scale); }
LONG PixelLook::ScrollBarHeight() { return ScrollBarWidth(); }
LONG PixelLook::DropButtonWidth() { return Px(28 * scale); }
bool PixelLook::ListBoxHasBorder(const RECTL& r) { return Width(r) >= 8 && Height(r) >= 8; }
bool PixelLook::DrawsCaret() { return true; }
bool PixelLook::TextWidthIsColumns() { return false; }
// Taller than its line, for the border drawn around the text.
LONG PixelLook::PushButtonHeight(LONG lineHeight) { return lineHeight + lineHeight * 3 / 4; }
// The window manager sizes dialogs.
bool PixelLook::FitsDialogsToScreen() { return false; }

void PixelLook::FillBackground(HPS hps, const RECTL& rect, LONG colour) {
  if (Width(rect) > 0 && Height(rect) > 0) WinFillRect(hps, &rect, colour);
}

void PixelLook::DrawFrameBorder(HPS hps, const RECTL& rect, const FrameView&) {
  PixelPainter p(hps);
  p.Fill(rect, p.Rgb(SYSCLR_DIALOGBACKGROUND));
}

void PixelLook::DrawTitleBar(HPS hps, const RECTL& rect, const char* title, bool active) {
  // Only drawn where the layout gave it room, which the window manager's
  // decorations normally take.
  if (Width(rect) <= 0 || Height(rect) <= 0) return;
  PixelPainter p(hps);
  double s = Scale(hps);
  p.Fill(rect, active ? 0xEBEBEB : 0xF6F5F4);
  ShownLabel label(title);
  Font f = FontOf(hps);
  LONG w = TextAdvance(hps, label.text, label.length);
  p.Text(rect.xLeft + std::max<LONG>((Width(rect) - w) / 2, Px(6 * s)), CentredBaseline(rect, f),
         label.text, label.length, active ? kText : kTextDisabled);
}

void PixelLook::DrawFrameControl(HPS hps, const RECTL& rect, USHORT frameId, ULONG, bool) {
  PixelPainter p(hps);
  LONG back = frameId == FID_MENU ? p.Rgb(SYSCLR_MENU) : p.Rgb(SYSCLR_DIALOGBACKGROUND);
  p.Fill(rect, back);
}

void PixelLook::DrawPushButton(HPS hps, const RECTL& rect, const char* text,
                               const ControlState& state) {
  if (Width(rect) <= 0 || Height(rect) <= 0) return;
  PixelPainter p(hps);
  double s = Scale(hps);
  LONG back = p.Rgb(SYSCLR_DIALOGBACKGROUND);
  p.Fill(rect, back);
  LONG ring = Px(2 * s);
  double radius = 5 * s;
  if (state.focused && !state.disabled) FocusRing(p, rect, radius + ring, s, back);
  RECTL body = Inset(rect, ring, ring);
  LONG fill = kButton, border = kBorder, fg = kText;
  if (state.isDefault) {
    fill = state.disabled ? kAccentDisabled : state.pressed ? kAccentPressed : kAccent;
    border = state.disabled ? kAccentDisabled : kAccentBorder;
    fg = kOnAccent;
  } else if (state.disabled) {
    fill = kButtonDisabled;
    border = kBorderDisabled;
    fg = kTextDisabled;
  } else if (state.pressed) {
    fill = kButtonPressed;
  }
  p.RoundedBox(body, radius, std::max(1.0, std::round(s)), border, fill, back);
  ShownLabel label(text);
  Font f = FontOf(hps);
  LONG w = TextAdvance(hps, label.text, label.length);
  LONG x = body.xLeft + std::max<LONG>((Width(body) - w) / 2, Px(4 * s));
  DrawLabel(p, x, CentredBaseline(body, f), label, fg, s);
}

void PixelLook::DrawCheckBox(HPS hps, const RECTL& rect, const char* text,
                             const ControlState& state) {
  const double s = Scale(hps);
  DrawMarked(hps, rect, text, state, s, false, [&](PixelPainter& p, const RECTL& box, double line, LONG back) {
    if (state.check) {
      LONG fill = state.disabled ? kAccentDisabled : kAccent;
      p.RoundedBox(box, 4 * s, line, state.disabled ? kAccentDisabled : kAccentBorder, fill, back);
      double x = box.xLeft, y = box.yBottom, w = Width(box);
      if (state.check == 2) {
        p.Segment(x + 0.28 * w, y + 0.5 * w, x + 0.72 * w, y + 0.5 * w, 2 * s, kOnAccent, fill);
      } else {
        p.Segment(x + 0.25 * w, y + 0.52 * w, x + 0.43 * w, y + 0.32 * w, 2 * s, kOnAccent, fill);
        p.Segment(x + 0.43 * w, y + 0.32 * w, x + 0.76 * w, y + 0.70 * w, 2 * s, kOnAccent, fill);
      }
    } else {
      p.RoundedBox(box, 4 * s, line, state.disabled ? kBorderDisabled : kBorderStrong,
                   state.disabled ? kFieldDisabled : kField, back);
    }
  });
}

void PixelLook::DrawRadioButton(HPS hps, const RECTL& rect, const char* text,
                                const ControlState& state) {
  DrawMarked(hps, rect, text, state, Scale(hps), true, [&](PixelPainter& p, const RECTL& disc, double line, LONG back) {
    if (state.check) {
      LONG fill = state.disabled ? kAccentDisabled : kAccent;
      p.Disc(disc, 0, state.disabled ? kAccentDisabled : kAccentBorder, back);
      p.Disc(disc, line, fill, state.disabled ? kAccentDisabled : kAccentBorder);
      p.Disc(disc, Width(disc) * 0.31, kOnAccent, fill);
    } else {
      LONG border = state.disabled ? kBorderDisabled : kBorderStrong;
      p.Disc(disc, 0, border, back);
      p.Disc(disc, line, state.disabled ? kFieldDisabled : kField, border);
    }
  });
}

void PixelLook::DrawUserButton(HPS hps, const RECTL& rect, const ControlState&) {
  PixelPainter p(hps);
  p.Fill(rect, p.Rgb(SYSCLR_DIALOGBACKGROUND));
}

void PixelLook::DrawStaticText(HPS hps, const RECTL& rect, const char* text, ULONG dt,
                               bool disabled) {
  LONG w = Width(rect), h = Height(rect);
  if (w <= 0 || h <= 0) return;
  PixelPainter p(hps);
  double s = Scale(hps);
  p.Fill(rect, p.Rgb(SYSCLR_DIALOGBACKGROUND));
  const char* raw = text ? text : "";
  Font f = FontOf(hps);
  LONG lineHeight = f.ascent + f.descent;
  LONG rows = std::max<LONG>(h / std::max<LONG>(lineHeight, 1), 1);
  // Lines are broken by characters first, then fitted in pixels: the cell
  // rule breaks at blanks, so it is given the width in average characters
  // and each line is cut again should it still be too wide.
  LONG length = static_cast<LONG>(std::strlen(raw));
  struct Line {
    LONG start, length;
  };
  Line lines[128];
  LONG count = 0;
  LONG chars = std::max<LONG>(w / f.average, 1);
  BreakTextLines(raw, length, chars, (dt & DT_WORDBREAK) != 0, [&](LONG start, LONG n) {
    if (count < 128) lines[count++] = Line{start, n};
  });
  LONG shown = std::min(count, rows);
  LONG block = shown * lineHeight;
  LONG top = rect.yTop;
  if (dt & DT_VCENTER) top -= (h - block) / 2;
  else if (dt & DT_BOTTOM) top -= h - block;
  LONG fg = disabled ? kTextDisabled : kText;
  for (LONG i = 0; i < shown; ++i) {
    char buffer[512];
    LONG n = std::min<LONG>(lines[i].length, sizeof buffer - 1);
    std::memcpy(buffer, raw + lines[i].start, static_cast<size_t>(n));
    buffer[n] = '\0';
    LONG baseline = top - (i + 1) * lineHeight + f.descent;
    if (dt & DT_MNEMONIC) {
      ShownLabel label(buffer);
      label.length = Fitting(hps, label.text, label.length, w);
      LONG lw = TextAdvance(hps, label.text, label.length);
      LONG x = rect.xLeft + ((dt & DT_CENTER) ? (w - lw) / 2 : (dt & DT_RIGHT) ? w - lw : 0);
      DrawLabel(p, x, baseline, label, fg, s);
    } else {
      n = Fitting(hps, buffer, n, w);
      LONG lw = TextAdvance(hps, buffer, n);
      LONG x = rect.xLeft + ((dt & DT_CENTER) ? (w - lw) / 2 : (dt & DT_RIGHT) ? w - lw : 0);
      p.Text(x, baseline, buffer, n, fg);
      if (dt & DT_UNDERSCORE) {
        LONG thick = std::max<LONG>(1, Px(s));
        p.Fill(RECTL{x, baseline - 1 - thick, x + lw, baseline - 1}, fg);
      }
    }
  }
}

void PixelLook::DrawGroupBox(HPS hps, const RECTL& rect, const char* text) {
  PixelPainter p(hps);
  double s = Scale(hps);
  LONG back = p.Rgb(SYSCLR_DIALOGBACKGROUND);
  p.Fill(rect, back);
  Font f = FontOf(hps);
  LONG lineHeight = f.ascent + f.descent;
  RECTL frame{rect.xLeft, rect.yBottom, rect.xRight, rect.yTop - lineHeight / 2};
  p.RoundedBox(frame, 5 * s, std::max(1.0, std::round(s)), kBorder, back, back);
  ShownLabel label(text);
  if (label.length == 0) return;
  LONG x = rect.xLeft + Px(10 * s);
  LONG w = TextAdvance(hps, label.text, label.length);
  p.Fill(RECTL{x - Px(4 * s), rect.yTop - lineHeight, x + w + Px(4 * s), rect.yTop}, back);
  DrawLabel(p, x, rect.yTop - f.ascent, label, kText, s);
}

void PixelLook::DrawIcon(HPS hps, const RECTL& rect, LONG systemPointer, HPOINTER) {
  PixelPainter p(hps);
  double s = Scale(hps);
  LONG back = p.Rgb(SYSCLR_DIALOGBACKGROUND);
  p.Fill(rect, back);
  LONG size = std::min({Width(rect), Height(rect), Px(40 * s)});
  if (size <= 4) return;
  RECTL disc{rect.xLeft + (Width(rect) - size) / 2, rect.yBottom + (Height(rect) - size) / 2, 0, 0};
  disc.xRight = disc.xLeft + size;
  disc.yTop = disc.yBottom + size;
  LONG colour = kAccent;
  if (systemPointer == SPTR_ICONERROR) colour = 0xE01B24;
  else if (systemPointer == SPTR_ICONWARNING) colour = 0xE5A50A;
  p.Disc(disc, 0, colour, back);
  double cx = disc.xLeft + size / 2.0, y = disc.yBottom, w = size;
  double stroke = w * 0.11;
  switch (systemPointer) {
    case SPTR_ICONERROR:  // a cross
      p.Segment(cx - 0.18 * w, y + 0.32 * w, cx + 0.18 * w, y + 0.68 * w, stroke, kOnAccent, colour);
      p.Segment(cx - 0.18 * w, y + 0.68 * w, cx + 0.18 * w, y + 0.32 * w, stroke, kOnAccent, colour);
      break;
    case SPTR_ICONWARNING:  // an exclamation mark
      p.Segment(cx, y + 0.42 * w, cx, y + 0.74 * w, stroke, kOnAccent, colour);
      p.Segment(cx, y + 0.27 * w, cx, y + 0.27 * w, stroke * 1.2, kOnAccent, colour);
      break;
    case SPTR_ICONQUESTION:  // a question mark: hook, stem and dot
      p.Segment(cx - 0.14 * w, y + 0.66 * w, cx - 0.06 * w, y + 0.75 * w, stroke, kOnAccent, colour);
      p.Segment(cx - 0.06 * w, y + 0.75 * w, cx + 0.08 * w, y + 0.75 * w, stroke, kOnAccent, colour);
      p.Segment(cx + 0.08 * w, y + 0.75 * w, cx + 0.15 * w, y + 0.64 * w, stroke, kOnAccent, colour);
      p.Segment(cx + 0.15 * w, y + 0.64 * w, cx, y + 0.52 * w, stroke, kOnAccent, colour);
      p.Segment(cx, y + 0.52 * w, cx, y + 0.43 * w, stroke, kOnAccent, colour);
      p.Segment(cx, y + 0.27 * w, cx, y + 0.27 * w, stroke * 1.2, kOnAccent, colour);
      break;
    default:  // information, and any application icon: an i
      p.Segment(cx, y + 0.26 * w, cx, y + 0.56 * w, stroke, kOnAccent, colour);
      p.Segment(cx, y + 0.72 * w, cx, y + 0.72 * w, stroke * 1.2, kOnAccent, colour);
      break;
  }
}

void PixelLook::DrawStaticRect(HPS hps, const RECTL& rect, ULONG style) {
  PixelPainter p(hps);
  LONG back = p.Rgb(SYSCLR_DIALOGBACKGROUND);
  switch (style & 0x000F) {
    case SS_FGNDRECT: p.Fill(rect, kText); break;
    case SS_HALFTONERECT: p.Fill(rect, kBorder); break;
    case SS_FGNDFRAME:
    case SS_HALFTONEFRAME:
    case SS_BKGNDFRAME:
      p.Fill(rect, back);
      p.RoundedBox(rect, 0, 1, (style & 0x000F) == SS_FGNDFRAME ? kText : kBorder, back, back);
      break;
    default: p.Fill(rect, back); break;
  }
}

RECTL PixelLook::EntryFieldTextRect(const RECTL& rect, bool) {
  // Every field shows a border here; a combo box's field is a plain one.
  LONG dx = Px(8 * scale), dy = Px(2 * scale);
  return Inset(rect, std::min(dx, Width(rect) / 2), std::min(dy, Height(rect) / 2));
}

void PixelLook::DrawEntryField(HPS hps, const RECTL& rect, const EntryFieldView& view,
                               const ControlState& state) {
  if (Width(rect) <= 0 || Height(rect) <= 0) return;
  PixelPainter p(hps);
  double s = Scale(hps);
  LONG back = p.Rgb(SYSCLR_DIALOGBACKGROUND);
  p.Fill(rect, back);
  LONG field = state.disabled ? kFieldDisabled : kField;
  bool ring = state.focused && !state.disabled;
  p.RoundedBox(rect, 5 * s, ring ? 2 * s : std::max(1.0, std::round(s)),
               ring ? kAccent : state.disabled ? kBorderDisabled : kBorder, field, back);
  RECTL t = EntryFieldTextRect(rect, view.border);
  Font f = FontOf(hps);
  LONG baseline = CentredBaseline(t, f);
  // What fits of the visible text; the control scrolls it.
  char buffer[1024];
  LONG n = std::min<LONG>(std::max<LONG>(view.length, 0), sizeof buffer);
  std::memcpy(buffer, view.text, static_cast<size_t>(n));
  if (view.unreadable) std::memset(buffer, '*', static_cast<size_t>(n));
  n = Fitting(hps, buffer, n, Width(t) + f.average);  // the last may show in part
  LONG shown = Fitting(hps, buffer, n, Width(t));
  LONG fg = state.disabled ? kTextDisabled : kText;
  p.Text(t.xLeft, baseline, buffer, shown, fg);
  if (state.focused && view.selEnd > view.selStart) {
    LONG a = std::clamp<LONG>(view.selStart, 0, shown), b = std::clamp<LONG>(view.selEnd, 0, shown);
    if (b > a) {
      LONG xa = t.xLeft + TextAdvance(hps, buffer, a), xb = t.xLeft + TextAdvance(hps, buffer, b);
      p.Fill(RECTL{xa, baseline - f.descent, xb, baseline + f.ascent}, kAccent);
      p.Text(xa, baseline, buffer + a, b - a, kOnAccent);
    }
  }
  if (view.cursor >= 0 && view.cursor <= shown && state.focused) {
    LONG x = t.xLeft + TextAdvance(hps, buffer, view.cursor);
    LONG thick = std::max<LONG>(1, Px(s));
    p.Fill(RECTL{x, baseline - f.descent, x + thick, baseline + f.ascent}, kText);
  }
}

void PixelLook::DrawListBoxFrame(HPS hps, const RECTL& rect, const ControlState& state) {
  PixelPainter p(hps);
  double s = Scale(hps);
  LONG back = p.Rgb(SYSCLR_DIALOGBACKGROUND);
  p.Fill(rect, back);
  bool ring = state.focused && !state.disabled;
  if (!ListBoxHasBorder(rect)) {
    p.Fill(rect, kField);
    return;
  }
  p.RoundedBox(rect, 5 * s, ring ? 2 * s : std::max(1.0, std::round(s)),
               ring ? kAccent : kBorder, state.disabled ? kFieldDisabled : kField, back);
}

RECTL PixelLook::ListBoxItemsRect(const RECTL& rect) {
  if (!ListBoxHasBorder(rect)) return rect;
  LONG in = Px(3 * scale);
  RECTL r = Inset(rect, in, in);
  r.xRight = std::max(r.xLeft, r.xRight - Px(4 * scale));  // room for the scroll indicator
  return r;
}

void PixelLook::DrawListItem(HPS hps, const RECTL& rect, const char* text, LONG length,
                             bool selected, bool cursor, bool focused) {
  PixelPainter p(hps);
  double s = Scale(hps);
  LONG bg = selected ? kAccent : (cursor && focused) ? kCursorRow : kField;
  if (selected || (cursor && focused)) {
    p.Fill(rect, kField);
    p.RoundedBox(rect, 4 * s, 0, bg, bg, kField);
  } else {
    p.Fill(rect, kField);
  }
  Font f = FontOf(hps);
  // Rows of a list get a margin; an item exactly as wide as its text (a
  // link within a line of help text) is drawn where that text stands.
  length = std::max<LONG>(length, 0);
  LONG pad = std::clamp<LONG>((Width(rect) - AdvanceUpTo(hps, text, length, Width(rect))) / 2, 0, Px(6 * s));
  LONG n = Fitting(hps, text, length, Width(rect) - 2 * pad);
  p.Text(rect.xLeft + pad, CentredBaseline(rect, f), text, n, selected ? kOnAccent : kText);
}

// Links look like links: accent-coloured and underlined on the page's own
// background; the chosen one stands on the accent colour.
void PixelLook::DrawLink(HPS hps, const RECTL& rect, const char* text, LONG length, bool selected,
                         bool focused) {
  PixelPainter p(hps);
  double s = Scale(hps);
  Font f = FontOf(hps);
  length = std::max<LONG>(length, 0);
  const LONG n = Fitting(hps, text, length, Width(rect));
  const LONG baseline = CentredBaseline(rect, f);
  LONG fg = kAccent;
  if (selected) {
    const LONG page = WinQuerySysColor(HWND_DESKTOP, SYSCLR_DIALOGBACKGROUND, 0);
    const LONG chip = focused ? kAccent : kCursorRow;
    p.RoundedBox(rect, 3 * s, 0, chip, chip, page);
    fg = focused ? kOnAccent : kText;
  }
  p.Text(rect.xLeft, baseline, text, n, fg);
  const LONG thick = std::max<LONG>(1, Px(s));
  p.Fill(RECTL{rect.xLeft, baseline - 1 - thick, rect.xLeft + TextAdvance(hps, text, n), baseline - 1}, fg);
}

void PixelLook::DrawScrollIndicator(HPS hps, const RECTL& r, LONG first, LONG visible,
                                    LONG total) {
  if (total <= visible || visible <= 0 || Height(r) <= 0) return;
  PixelPainter p(hps);
  double s = Scale(hps);
  // A thin overlay bar inside the list's right edge, as scrolled lists show today.
  LONG w = std::max<LONG>(Px(4 * s), 2);
  LONG right = r.xRight - Px(3 * s);
  RECTL track{right - w, r.yBottom + Px(2 * s), right, r.yTop - Px(2 * s)};
  LONG h = Height(track);
  if (h <= 0) return;
  LONG thumb = std::max<LONG>(h * visible / total, Px(16 * s));
  thumb = std::min(thumb, h);
  LONG range = total - visible;
  LONG offset = range > 0 ? (h - thumb) * std::min(first, range) / range : 0;
  p.RoundedBox(track, w / 2.0, 0, kTrack, kTrack, kField);
  p.RoundedBox(RECTL{track.xLeft, track.yTop - offset - thumb, track.xRight, track.yTop - offset},
               w / 2.0, 0, kThumb, kThumb, kTrack);
}

void PixelLook::DrawDropButton(HPS hps, const RECTL& rect, bool pressed) {
  if (Width(rect) <= 0 || Height(rect) <= 0) return;
  PixelPainter p(hps);
  double s = Scale(hps);
  LONG back = p.Rgb(SYSCLR_DIALOGBACKGROUND);
  p.Fill(rect, back);
  LONG fill = pressed ? kButtonPressed : kButton;
  RECTL body = Inset(rect, Px(1 * s), 0);
  p.RoundedBox(body, 5 * s, std::max(1.0, std::round(s)), kBorder, fill, back);
  // A chevron pointing down.
  double cx = (body.xLeft + body.xRight) / 2.0, cy = (body.yBottom + body.yTop) / 2.0;
  double a = 4 * s;
  p.Segment(cx - a, cy + a / 2, cx, cy - a / 2, 1.6 * s, kText, fill);
  p.Segment(cx, cy - a / 2, cx + a, cy + a / 2, 1.6 * s, kText, fill);
}

}  // namespace pmlook
