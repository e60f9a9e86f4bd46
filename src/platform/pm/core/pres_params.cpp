// Presentation parameters: colours and fonts a window carries. A query
// finds the value on the window or, unless QPF_NOINHERIT, on its owners in
// turn (a window without owner inherits from its parent); a change is
// announced to the window and to the windows that inherit from it.
#include <algorithm>
#include <cstring>

#include "internal/window_manager.h"

namespace pmcore {
namespace {

const PresParam* FindParam(const Window* w, ULONG id) {
  for (const PresParam& p : w->presParams) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

Window* InheritedFrom(const Window* w) {
  if (w->owner) return Find(w->owner);
  if (w->parent && w->parent != HWND_DESKTOP && w->parent != HWND_OBJECT) return Find(w->parent);
  return nullptr;
}

// Windows that take id from w: they inherit from w and have no value of their own.
void CollectHeirs(HWND root, ULONG id, std::vector<HWND>& out) {
  for (auto& slot : State().slots) {
    Window* w = slot.window.get();
    if (!w || w->hwnd == root) continue;
    Window* from = InheritedFrom(w);
    if (from && from->hwnd == root && !FindParam(w, id)) {
      out.push_back(w->hwnd);
      CollectHeirs(w->hwnd, id, out);
    }
  }
}

void Announce(HWND hwnd, ULONG id) {
  std::vector<HWND> heirs;
  {
    Lock lock(State().lock);
    CollectHeirs(hwnd, id, heirs);
  }
  WinSendMsg(hwnd, WM_PRESPARAMCHANGED, MPFROMLONG(id), nullptr);
  for (HWND h : heirs) {
    if (FindLocked(h)) WinSendMsg(h, WM_PRESPARAMCHANGED, MPFROMLONG(id), nullptr);
  }
}

bool IsIndexParam(ULONG id) {
  // The colour-index parameters have the even ids 2 to 14 and 19 onwards odd.
  return (id >= PP_FOREGROUNDCOLORINDEX && id <= PP_BORDERCOLORINDEX && id % 2 == 0) ||
         (id >= PP_ACTIVECOLORINDEX && id <= PP_INACTIVETEXTBGNDCOLORINDEX && id % 2 == 1) ||
         (id >= PP_MENUFOREGROUNDCOLORINDEX && id <= PP_MENUDISABLEDBGNDCOLORINDEX &&
          id % 2 == 1);
}

}  // namespace

void ParsePresParams(Window* w, PVOID pPresParams) {
  if (!pPresParams) return;
  const auto* base = static_cast<const BYTE*>(pPresParams);
  ULONG total;
  std::memcpy(&total, base, sizeof total);
  const BYTE* p = base + sizeof(ULONG);
  const BYTE* end = p + total;
  while (p + 2 * sizeof(ULONG) <= end) {
    ULONG id, cb;
    std::memcpy(&id, p, sizeof id);
    std::memcpy(&cb, p + sizeof(ULONG), sizeof cb);
    p += 2 * sizeof(ULONG);
    if (cb > static_cast<size_t>(end - p)) break;  // a record running past the block
    PresParam param;
    param.id = id;
    param.value.assign(p, p + cb);
    w->presParams.push_back(std::move(param));
    p += cb;
  }
}

}  // namespace pmcore

using namespace pmcore;

BOOL WinSetPresParam(HWND hwnd, ULONG id, ULONG cbParam, PVOID pbParam) {
  {
    Lock lock(State().lock);
    Window* w = Find(hwnd);
    if (!w || (cbParam && !pbParam)) {
      SetError(w ? PMERR_INVALID_PARAMETERS : PMERR_INVALID_HWND);
      return FALSE;
    }
    auto* bytes = static_cast<const BYTE*>(pbParam);
    auto it = std::find_if(w->presParams.begin(), w->presParams.end(),
                           [id](const PresParam& p) { return p.id == id; });
    if (it == w->presParams.end()) {
      w->presParams.push_back(PresParam{id, {}});
      it = w->presParams.end() - 1;
    }
    it->value.assign(bytes, bytes + cbParam);
  }
  Announce(hwnd, id);
  return TRUE;
}

BOOL WinRemovePresParam(HWND hwnd, ULONG id) {
  {
    Lock lock(State().lock);
    Window* w = Find(hwnd);
    if (!w) {
      SetError(PMERR_INVALID_HWND);
      return FALSE;
    }
    auto it = std::find_if(w->presParams.begin(), w->presParams.end(),
                           [id](const PresParam& p) { return p.id == id; });
    if (it == w->presParams.end()) return FALSE;
    w->presParams.erase(it);
  }
  Announce(hwnd, id);
  return TRUE;
}

ULONG WinQueryPresParam(HWND hwnd, ULONG id1, ULONG id2, PULONG pulId, ULONG cbBuf,
                        PVOID pbBuf, ULONG fs) {
  if (pulId) *pulId = 0;
  ULONG found = 0;
  ULONG n = 0;
  LONG index = 0;
  bool indexed = false;
  {
    Lock lock(State().lock);
    Window* w = Find(hwnd);
    if (!w) {
      SetError(PMERR_INVALID_HWND);
      return 0;
    }
    if (fs & ~QPF_VALIDFLAGS) {
      SetError(PMERR_INVALID_FLAG);
      return 0;
    }
    // The nearest window with either parameter wins; id1 before id2 on it.
    const PresParam* param = nullptr;
    for (Window* cur = w; cur && !found;
         cur = (fs & QPF_NOINHERIT) ? nullptr : InheritedFrom(cur)) {
      for (ULONG id : {id1, id2}) {
        if (!id) continue;
        if (const PresParam* p = FindParam(cur, id)) {
          found = id;
          param = p;
          break;
        }
      }
    }
    if (!found) return 0;
    bool asIndex = (found == id1 && (fs & QPF_ID1COLORINDEX)) ||
                   (found == id2 && (fs & QPF_ID2COLORINDEX));
    if (!(asIndex && IsIndexParam(found) && param->value.size() >= sizeof(LONG))) {
      // Copied as it is while the lock holds it.
      n = std::min<ULONG>(cbBuf, static_cast<ULONG>(param->value.size()));
      if (n && pbBuf) std::memcpy(pbBuf, param->value.data(), n);
    } else {
      std::memcpy(&index, param->value.data(), sizeof index);
      indexed = true;
    }
  }
  if (indexed) {
    LONG rgb = index < 0 && index >= SYSCLR_SHADOWHILITEBGND
                   ? WinQuerySysColor(HWND_DESKTOP, index, 0)
                   : GpiQueryRGBColor(0, 0, index);
    // Every colour we draw is a pure colour, so QPF_PURERGBCOLOR changes nothing.
    n = std::min<ULONG>(cbBuf, static_cast<ULONG>(sizeof rgb));
    if (n && pbBuf) std::memcpy(pbBuf, &rgb, n);
  }
  if (pulId) *pulId = found;
  return n;
}
