/*
 * Turns a dialog template, a flat depth-first list of items, into records that hold each item's
 * parent index, text and packed presentation parameters. ReadDialogTemplate checks the header,
 * then goes through the items once, working out parents from the child counts and calling
 * PackPresParams along the way. A failed check returns an error code, and the caller's records are
 * replaced only after the whole template has passed.
 */
#include "internal/dialog_records.h"

#include <cstring>
#include <new>

#include "text/code_page_text.h"
#include "text/utf8.h"

namespace pmdialogs {
namespace {

void AppendBytes(std::vector<BYTE>& out, const void* p, size_t n) {
  const BYTE* b = static_cast<const BYTE*>(p);
  out.insert(out.end(), b, b + n);
}

// id, cb, value for each parameter, after a total byte count.
bool PackPresParams(const DLGTITEM& item, std::vector<BYTE>& out) {
  if (!item.cPresParams) return true;
  if (!item.pPresParams) return false;
  ULONG total = 0;
  // Room for the total, which is known only after the loop.
  out.resize(sizeof(ULONG));
  for (USHORT i = 0; i < item.cPresParams; ++i) {
    const DLGPRESPARAM& p = item.pPresParams[i];
    if (p.cb && !p.value) return false;
    AppendBytes(out, &p.id, sizeof p.id);
    AppendBytes(out, &p.cb, sizeof p.cb);
    if (p.cb) AppendBytes(out, p.value, p.cb);
    // The total leaves out its own field: one parameter with 20 value bytes counts two ULONGs plus
    // 20.
    total += static_cast<ULONG>(2 * sizeof(ULONG) + p.cb);
  }
  std::memcpy(out.data(), &total, sizeof total);
  return true;
}

}  // namespace

TemplateError ReadDialogTemplate(const void* data, size_t size, DialogRecords* out) {
  if (!data || size < sizeof(DLGTEMPLATE)) return TemplateError::kTooSmall;
  DLGTEMPLATE t;
  std::memcpy(&t, data, sizeof t);
  if (t.cbTemplate < sizeof(DLGTEMPLATE)) return TemplateError::kTooSmall;
  if (!t.items || t.cItems == 0) return TemplateError::kNoItems;
  DialogRecords records;
  records.codepage = t.codepage;
  // An index past the last item counts as no focus, so focusItem is -1 or a valid index.
  records.focusItem = (t.iItemFocus == DLGT_NOFOCUS || t.iItemFocus >= t.cItems) ? -1 : t.iItemFocus;
  try {
    records.items.resize(t.cItems);
    // Walk the tree: a stack of (item index, children still to come).
    struct Open {
      int index;
      int remaining;
    };
    std::vector<Open> open;
    open.reserve(t.cItems);
    for (int i = 0; i < t.cItems; ++i) {
      const DLGTITEM& item = t.items[i];
      if (i > 0) {
        while (!open.empty() && open.back().remaining == 0) open.pop_back();
        if (open.empty()) return TemplateError::kBadChildCounts;  // a second root
        // The item uses up one place of the nearest ancestor still waiting. With child counts 2,
        // 1, 0, 0, item 2 goes under item 1, then item 3 pops both and goes under item 0.
        --open.back().remaining;
      }
      if (!item.pszClassName) return TemplateError::kBadClass;
      if (item.cbCtlData && !item.pCtlData) return TemplateError::kBadControlData;
      DialogItemRecord& r = records.items[static_cast<size_t>(i)];
      r.className = item.pszClassName;
      r.id = item.id;
      // A template's texts are in its own code page; the windows take the run's.
      r.text = item.pszText ? item.pszText : "";
      if (t.codepage == 850 && !text::IsAscii(r.text)) r.text = text::Cp850ToCodePage(text::RunCodePage(), r.text);
      r.x = item.x;
      r.y = item.y;
      r.cx = item.cx;
      r.cy = item.cy;
      r.style = item.flStyle;
      // Only the pointer is kept, so the control data must outlive the records.
      r.ctlData = item.cbCtlData ? item.pCtlData : nullptr;
      r.cbCtlData = item.cbCtlData;
      r.parent = open.empty() ? -1 : open.back().index;
      if (!PackPresParams(item, r.presParams)) return TemplateError::kBadPresParams;
      open.push_back(Open{i, item.cChildren});
    }
    // Every promised child must have come.
    for (const Open& o : open)
      if (o.remaining) return TemplateError::kBadChildCounts;
  } catch (const std::bad_alloc&) {
    return TemplateError::kNoMemory;
  }
  *out = std::move(records);
  return TemplateError::kNone;
}

}  // namespace pmdialogs
