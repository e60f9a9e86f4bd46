#include "internal/dialog_fit.h"

#include <algorithm>
#include <cstring>

#include "platform/pm/core/predefined_classes.h"
#include "platform/pm/look/look.h"
#include "platform/pm/look/mnemonic_text.h"
#include "text/character.h"

namespace pmdialogs {
namespace {

LONG Width(const RECTL& r) { return r.xRight - r.xLeft; }

bool SharesRows(const RECTL& a, const RECTL& b) { return a.yBottom < b.yTop && b.yBottom < a.yTop; }

// v * mul / div, rounded to the nearest (halves up).
LONG Scale(LONG v, LONG mul, LONG div) {
  long long n = static_cast<long long>(v) * mul * 2 + div;
  long long d = static_cast<long long>(div) * 2;
  long long q = n / d;
  if (n % d != 0 && n < 0) --q;  // floor for negative positions too
  return static_cast<LONG>(q);
}

// Display columns of a text as shown (mnemonic marks removed).
LONG ShownLength(const std::string& text) {
  std::string shown(text.size() + 1, '\0');
  const size_t n = std::min(pmlook::ShownText(text.c_str(), shown.data(), shown.size(), nullptr), text.size());
  return static_cast<LONG>(text::TextColumns(text::RunCodePage(), std::string_view(shown.data(), n)));
}

// The children of one parent, whose inside was naturalCx cells across and
// is now fittedCx. False when some text could not be kept whole.
bool FitChildren(std::vector<FitItem>& items, const std::vector<RECTL>& natural,
                 const std::vector<int>& kids, LONG naturalCx, LONG fittedCx, bool padded) {
  bool whole = true;
  size_t n = kids.size();
  std::vector<LONG> width(n), least(n);
  std::vector<int> column(n);
  std::vector<LONG> lefts;  // natural left edges, one per column, ascending
  for (size_t a = 0; a < n; ++a) lefts.push_back(natural[static_cast<size_t>(kids[a])].xLeft);
  std::sort(lefts.begin(), lefts.end());
  lefts.erase(std::unique(lefts.begin(), lefts.end()), lefts.end());
  std::vector<LONG> at(lefts.size());  // fitted left edge of each column
  for (size_t c = 0; c < lefts.size(); ++c) at[c] = Scale(lefts[c], fittedCx, naturalCx);
  for (size_t a = 0; a < n; ++a) {
    const RECTL& r = natural[static_cast<size_t>(kids[a])];
    column[a] = static_cast<int>(std::lower_bound(lefts.begin(), lefts.end(), r.xLeft) - lefts.begin());
    LONG w = Width(r);
    LONG scaled = Scale(r.xRight, fittedCx, naturalCx) - Scale(r.xLeft, fittedCx, naturalCx);
    // Never wider than the template made it, never narrower than its text.
    const FitItem& item = items[static_cast<size_t>(kids[a])];
    const LONG wanted = item.need + (padded && item.need > 0 ? item.padding : 0);
    least[a] = w <= 0 ? 0 : std::max<LONG>(1, std::min(wanted, w));
    width[a] = w <= 0 ? 0 : std::max(scaled, least[a]);
  }
  // Item a must end gap cells before item b starts: they share a row, a is
  // left of b in the template and the template does not overlap them.
  auto gapBefore = [&](size_t a, size_t b) -> LONG {
    const RECTL& ra = natural[static_cast<size_t>(kids[a])];
    const RECTL& rb = natural[static_cast<size_t>(kids[b])];
    if (a == b || width[a] == 0 || width[b] == 0) return -1;
    if (!SharesRows(ra, rb) || ra.xRight > rb.xLeft) return -1;
    return std::min<LONG>(1, rb.xLeft - ra.xRight);
  };
  // Forward: each column as far left as its scaled place and the items
  // before it allow; columns keep their order.
  for (size_t c = 0; c < lefts.size(); ++c) {
    if (c > 0) at[c] = std::max(at[c], at[c - 1]);
    for (size_t b = 0; b < n; ++b) {
      if (column[b] != static_cast<int>(c)) continue;
      for (size_t a = 0; a < n; ++a) {
        LONG gap = gapBefore(a, b);
        if (gap >= 0) at[c] = std::max(at[c], at[static_cast<size_t>(column[a])] + width[a] + gap);
      }
    }
  }
  // Backward: what now sticks out on the right gives up width down to what
  // its text needs, then moves left, taking the items before it along.
  for (size_t c = lefts.size(); c-- > 0;) {
    if (c + 1 < lefts.size()) at[c] = std::min(at[c], at[c + 1]);
    std::vector<LONG> limit(n, 0);
    for (size_t a = 0; a < n; ++a) {
      if (column[a] != static_cast<int>(c)) continue;
      LONG l = fittedCx;
      for (size_t b = 0; b < n; ++b) {
        LONG gap = gapBefore(a, b);
        if (gap >= 0) l = std::min(l, at[static_cast<size_t>(column[b])] - gap);
      }
      limit[a] = l;
      if (width[a] > 0) width[a] = std::max(least[a], std::min(width[a], l - at[c]));
      at[c] = std::min(at[c], l - width[a]);
    }
    if (at[c] < 0) {
      // No room even so: the column starts at the edge and its items shrink.
      whole = false;
      at[c] = 0;
      for (size_t a = 0; a < n; ++a)
        if (column[a] == static_cast<int>(c) && width[a] > 0)
          width[a] = std::max<LONG>(1, std::min(width[a], limit[a]));
    }
  }
  for (size_t a = 0; a < n; ++a) {
    RECTL& r = items[static_cast<size_t>(kids[a])].rect;
    r.xLeft = at[static_cast<size_t>(column[a])];
    r.xRight = r.xLeft + width[a];
    if (width[a] < least[a]) whole = false;
  }
  return whole;
}

// The row a one-row control draws on, as its whole rectangle.
RECTL DrawnRow(const RECTL& r) {
  if (r.yTop - r.yBottom <= 1) return r;
  const LONG row = r.yBottom + (r.yTop - r.yBottom) / 2;
  return RECTL{r.xLeft, row, r.xRight, row + 1};
}

// One fit at a given inside width (cells, without the frame); false when
// some text could not be kept whole.
bool FitAt(std::vector<FitItem>& items, const std::vector<RECTL>& natural, const FitFrame& frame, LONG insideCx,
           LONG screenCx, LONG screenCy, bool padded) {
  RECTL& root = items[0].rect;
  if (insideCx < Width(root)) root.xRight = root.xLeft + insideCx;
  bool whole = true;
  // The frame on the screen: moved left or down where it would stick out.
  auto keepOn = [](LONG& low, LONG& high, LONG before, LONG after, LONG screen) {
    if (screen <= 0) return;
    LONG outerLow = low - before, outerHigh = high + after;
    LONG shift = 0;
    if (outerHigh > screen) shift = screen - outerHigh;
    if (outerLow + shift < 0) shift = -outerLow;
    low += shift;
    high += shift;
  };
  keepOn(root.xLeft, root.xRight, frame.left, frame.right, screenCx);
  keepOn(root.yBottom, root.yTop, frame.bottom, frame.top, screenCy);

  // Each item's inside, then and now; an item without a size spans its parent.
  size_t n = items.size();
  std::vector<LONG> naturalCx(n), fittedCx(n);
  naturalCx[0] = Width(natural[0]);
  fittedCx[0] = Width(root);
  for (size_t p = 0; p < n; ++p) {
    if (p > 0) {
      int parent = items[p].parent;
      bool sized = Width(natural[p]) > 0;
      naturalCx[p] = sized || parent < 0 ? Width(natural[p]) : naturalCx[static_cast<size_t>(parent)];
      fittedCx[p] = sized || parent < 0 ? Width(items[p].rect) : fittedCx[static_cast<size_t>(parent)];
    }
    if (naturalCx[p] <= 0 || fittedCx[p] >= naturalCx[p]) continue;
    std::vector<int> kids;
    for (size_t k = p + 1; k < n; ++k)
      if (items[k].parent == static_cast<int>(p)) kids.push_back(static_cast<int>(k));
    if (!kids.empty() && !FitChildren(items, natural, kids, naturalCx[p], fittedCx[p], padded)) whole = false;
  }
  return whole;
}

}  // namespace

void FitDialogToScreen(std::vector<FitItem>& items, const FitFrame& frame, LONG screenCx,
                       LONG screenCy) {
  if (items.empty()) return;
  const LONG across = frame.left + frame.right;
  const LONG naturalCx = Width(items[0].rect);
  const LONG roomCx = screenCx > across ? screenCx - across : naturalCx;
  const std::vector<FitItem> given = items;
  std::vector<RECTL> natural;
  natural.reserve(given.size());
  for (const FitItem& item : given) natural.push_back(item.rect);
  for (bool padded : {true, false}) {
    items = given;
    if (FitAt(items, natural, frame, roomCx, screenCx, screenCy, padded)) return;
  }
  // One-row controls on the row they draw on: a radio button beside a push
  // button's row no longer needs a column of its own.
  std::vector<FitItem> rowed = given;
  for (size_t i = 1; i < rowed.size(); ++i)
    if (rowed[i].oneRow) {
      rowed[i].rect = DrawnRow(rowed[i].rect);
      natural[i] = rowed[i].rect;
    }
  items = rowed;
  if (FitAt(items, natural, frame, roomCx, screenCx, screenCy, true)) return;
  for (LONG cx = std::min(roomCx, naturalCx); cx <= naturalCx; ++cx) {
    items = rowed;
    if (FitAt(items, natural, frame, cx, screenCx, screenCy, false) || cx == naturalCx) return;
  }
}

LONG CellTextNeed(const DialogItemRecord& record) {
  switch (pmcore::PredefinedClassNumber(record.className)) {
    case 0x0003:  // WC_BUTTON
      switch (record.style & BS_PRIMARYSTYLES) {
        case BS_PUSHBUTTON: return ShownLength(record.text) + 2;  // "[text]"
        case BS_USERBUTTON: return 0;
        default: return ShownLength(record.text) + 4;  // "(*) text"
      }
    case 0x0005:  // WC_STATIC
      if ((record.style & 0x007F) == SS_TEXT) return ShownLength(record.text);
      if ((record.style & 0x007F) == SS_GROUPBOX) return ShownLength(record.text) + 4;
      return 0;
    default:
      return 0;
  }
}

std::vector<FitItem> DialogFitItems(const DialogRecords& records, const DialogUnits& units) {
  std::vector<FitItem> items;
  items.reserve(records.items.size());
  for (const DialogItemRecord& r : records.items) {
    const bool is_button = pmcore::PredefinedClassNumber(r.className) == 0x0003;
    const bool button = is_button && (r.style & BS_PRIMARYSTYLES) != BS_USERBUTTON;
    const LONG padding = is_button && (r.style & BS_PRIMARYSTYLES) == BS_PUSHBUTTON ? 2 : 0;
    items.push_back(FitItem{r.parent, units.Rect(r.x, r.y, r.cx, r.cy), CellTextNeed(r), button, padding});
  }
  if (!items.empty()) items[0].parent = -1;
  return items;
}

std::vector<RECTL> FittedItemRects(std::vector<FitItem> items, const FitFrame& frame) {
  if (pmlook::CurrentLook().FitsDialogsToScreen() && !items.empty()) {
    FitDialogToScreen(items, frame, WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN),
                      WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN));
  }
  std::vector<RECTL> rects;
  rects.reserve(items.size());
  for (const FitItem& item : items) rects.push_back(item.rect);
  return rects;
}

std::vector<RECTL> DialogItemRects(const DialogRecords& records, const DialogUnits& units,
                                   const FitFrame& frame) {
  return FittedItemRects(DialogFitItems(records, units), frame);
}

}  // namespace pmdialogs
