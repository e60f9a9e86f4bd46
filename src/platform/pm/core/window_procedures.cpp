// Window procedures: subclassing and the default procedure every other
// procedure ends in.
#include <algorithm>
#include <atomic>
#include <cstring>

#include "internal/display_link.h"
#include "platform/pm/core/help_hook.h"
#include "internal/window_manager.h"

namespace pmcore {
namespace {

// Atomic because it is set and read without the state lock. Null means no hook, and WM_HELP then
// ends with a null reply.
std::atomic<HelpHook> helpHook{nullptr};

MRESULT QueryParams(HWND hwnd, PWNDPARAMS wp) {
  if (!wp) return MRFROMLONG(FALSE);
  Lock lock(State().lock);
  Window* w = Find(hwnd);
  if (!w) return MRFROMLONG(FALSE);
  const std::string& text = w->text;
  if (wp->fsStatus & WPM_CCHTEXT) wp->cchText = static_cast<ULONG>(text.size());
  if ((wp->fsStatus & WPM_TEXT) && wp->pszText) {
    // cchText is the buffer size here, terminator included.
    ULONG n = wp->cchText ? std::min<ULONG>(wp->cchText - 1, static_cast<ULONG>(text.size())) : 0;
    // The text is cut to fit: with a buffer of 4, "Hello" is copied as "Hel" plus the terminator
    // and cchText becomes 3. A size of 0 writes nothing, not even the terminator.
    if (wp->cchText) {
      std::memcpy(wp->pszText, text.data(), n);
      wp->pszText[n] = '\0';
    }
    wp->cchText = n;
  }
  if (wp->fsStatus & WPM_CBPRESPARAMS) wp->cbPresParams = 0;
  if (wp->fsStatus & WPM_CBCTLDATA) wp->cbCtlData = 0;
  return MRFROMLONG(TRUE);
}

MRESULT SetParams(HWND hwnd, PWNDPARAMS wp) {
  if (!wp) return MRFROMLONG(FALSE);
  ULONG surface = 0;
  std::string title;
  {
    Lock lock(State().lock);
    Window* w = Find(hwnd);
    if (!w) return MRFROMLONG(FALSE);
    if (wp->fsStatus & WPM_TEXT) {
      // The copy stops at cchText or at the terminator, whichever comes first: "Save" with cchText
      // 2 stores "Sa". A null pointer empties the text.
      w->text = wp->pszText ? std::string(wp->pszText, strnlen(wp->pszText, wp->cchText))
                            : std::string();
      // Only a child of the desktop passes its text on as a surface title. The title is copied so
      // that the driver can be called after the lock is released.
      if (w->parent == HWND_DESKTOP) {
        surface = w->surface;
        title = w->text;
      }
    }
  }
  if (surface) SetSurfaceTitle(surface, title);
  return MRFROMLONG(TRUE);
}

HWND UpwardOf(HWND hwnd) {
  Lock lock(State().lock);
  Window* w = Find(hwnd);
  if (!w) return 0;
  // The owner comes before the parent; 0 means the top of the chain was reached.
  if (w->owner) return w->owner;
  if (w->parent && w->parent != HWND_DESKTOP && w->parent != HWND_OBJECT) return w->parent;
  return 0;
}

}  // namespace

void SetHelpHook(HelpHook hook) { helpHook = hook; }
HelpHook CurrentHelpHook() { return helpHook; }

}  // namespace pmcore

using namespace pmcore;

PFNWP WinSubclassWindow(HWND hwnd, PFNWP pfnwp) {
  Lock lock(State().lock);
  Window* w = Find(hwnd);
  if (!w || !pfnwp) {
    SetError(w ? PMERR_INVALID_PARAMETERS : PMERR_INVALID_HWND);
    return nullptr;
  }
  // The caller needs the old procedure to pass on the messages its own does not handle.
  PFNWP previous = w->proc;
  w->proc = pfnwp;
  RecordChanged();
  return previous;
}

MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_CLOSE: {
      MessageQueue* q;
      {
        Lock lock(State().lock);
        Window* w = Find(hwnd);
        // WM_QUIT goes to the queue of the window's thread, which need not be the caller's; a
        // window already gone falls back to the calling thread.
        q = w && w->queue ? w->queue : Thread().queue;
      }
      PostToQueue(q, 0, WM_QUIT, nullptr, nullptr);
      return nullptr;
    }
    case WM_SYSCOMMAND:
      // Posted rather than sent, so the close is handled later, from the message loop.
      if (SHORT1FROMMP(mp1) == SC_CLOSE) WinPostMsg(hwnd, WM_CLOSE, nullptr, nullptr);
      return nullptr;
    case WM_QUERYWINDOWPARAMS:
      return QueryParams(hwnd, static_cast<PWNDPARAMS>(mp1));
    case WM_SETWINDOWPARAMS:
      return SetParams(hwnd, static_cast<PWNDPARAMS>(mp1));
    case WM_PAINT: {
      RECTL r;
      // Nothing is drawn, but the begin and end pair is needed to validate the window; otherwise
      // WM_PAINT would keep coming.
      HPS hps = WinBeginPaint(hwnd, 0, &r);
      WinEndPaint(hps);
      return nullptr;
    }
    case WM_TRANSLATEACCEL:
      return DefaultTranslateAccel(hwnd, static_cast<PQMSG>(mp1));
    case WM_CHAR: {
      HWND up;
      {
        Lock lock(State().lock);
        Window* w = Find(hwnd);
        // Unlike WM_HELP, keys go to the owner only, never to the parent.
        up = w ? w->owner : 0;
      }
      return up ? WinSendMsg(up, msg, mp1, mp2) : MRFROMLONG(FALSE);
    }
    case WM_HELP: {
      HWND up = UpwardOf(hwnd);
      // Each call climbs one step. The hook runs only for the window where the climb ends.
      if (up) return WinSendMsg(up, msg, mp1, mp2);
      HelpHook hook = CurrentHelpHook();
      return hook ? hook(hwnd, mp1, mp2) : nullptr;
    }
    case WM_MOUSEWHEEL: {
      HWND parent = WinQueryWindow(hwnd, QW_PARENT);
      if (parent && parent != HWND_DESKTOP) return WinSendMsg(parent, msg, mp1, mp2);
      return MRFROMLONG(FALSE);
    }
    case WM_MOUSEMOVE:
      return MRFROMLONG(TRUE);
    case WM_CONTROLPOINTER:
      // Returning the offered pointer unchanged accepts it.
      return mp2;
    case WM_HITTEST:
      return MRFROMLONG(WinIsWindowEnabled(hwnd) ? static_cast<ULONG>(HT_NORMAL)
                                                 : static_cast<ULONG>(HT_ERROR));
    default:
      return nullptr;
  }
}
