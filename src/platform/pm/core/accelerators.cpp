// Accelerator tables. A WM_CHAR taken from the queue is first sent to its
// window as WM_TRANSLATEACCEL; the default procedure tries the window's own
// table, climbs to the parent, and at the top-level window tries the queue's
// table, then F1 for help. A match rewrites the message into WM_COMMAND,
// WM_SYSCOMMAND or WM_HELP for the window whose table matched.
#include <algorithm>
#include <cstring>

#include "platform/base/resource_module.h"
#include "platform/pm/core/process_handles.h"
#include "internal/window_manager.h"
#include "platform/pm/pm_menus.h"

namespace pmcore {

// Keeps accelerator tables behind handles and turns key messages into commands with them.
// WinCreateAccelTable copies the caller's entries into an AccelTable, and WinLoadAccelTable
// reaches it from a resource. WinSetAccelTable hangs a handle on a window or on the calling
// thread's queue; DefaultTranslateAccel picks it up there and hands it to WinTranslateAccel, which
// tests the entries with Matches and rewrites the message in place. The handles are looked up and
// changed under the lock in State(), while messages are sent and rewritten outside it.
struct AccelTable {
  // Stored for WinCopyAccelTable to give back; matching does not look at it.
  USHORT codepage = 850;
  std::vector<ACCEL> entries;
  // The queue of the creating thread, or null if it had none; a table with null here does not go
  // when a queue is destroyed.
  MessageQueue* queue = nullptr;
};

namespace {

AccelTable* FindTable(HACCEL haccel) { return Handles().accelTables.Find(haccel); }

// Control and Alt must agree exactly with the entry for every kind of key. An entry for Ctrl+S
// therefore does not fire on Ctrl+Alt+S.
bool Matches(const ACCEL& a, USHORT flags, USHORT ch, USHORT vk, UCHAR scan) {
  bool shift = flags & KC_SHIFT, ctrl = flags & KC_CTRL, alt = flags & KC_ALT;
  if (((a.fs & AF_CONTROL) != 0) != ctrl) return false;
  if (((a.fs & AF_ALT) != 0) != alt) return false;
  if (a.fs & AF_VIRTUALKEY) {
    return (flags & KC_VIRTUALKEY) && vk == a.key && ((a.fs & AF_SHIFT) != 0) == shift;
  }
  if (a.fs & AF_SCANCODE) {
    return (flags & KC_SCANCODE) && scan == a.key && ((a.fs & AF_SHIFT) != 0) == shift;
  }
  // Characters: Shift is already in the character unless the entry asks for it.
  if ((a.fs & AF_SHIFT) && !shift) return false;
  // With Ctrl held, a nonzero character counts even when the message is not flagged as one.
  if (!(flags & KC_CHAR) && !(ctrl && ch)) return false;
  USHORT c = ch;
  // Some keyboards deliver Ctrl+letter as the control code.
  if (ctrl && c >= 1 && c <= 26) {
    // Control code 3 matches an entry for 3 itself, for 'a' + 2 = 'c' or for 'A' + 2 = 'C'.
    return a.key == c || a.key == 'a' + c - 1 || a.key == 'A' + c - 1;
  }
  return a.key == c;
}

}  // namespace

void DestroyAccelTablesOfQueue(MessageQueue* q) {
  Lock lock(State().lock);
  Handles().accelTables.RemoveIf([q](HACCEL, const AccelTable& t) { return t.queue == q; });
}

// Returns the parent's answer when there is a parent, so the queue's table and F1 are tried only
// once the climb has ended.
MRESULT DefaultTranslateAccel(HWND hwnd, PQMSG pqmsg) {
  if (!pqmsg || pqmsg->msg != WM_CHAR) return MRFROMLONG(FALSE);
  HACCEL table;
  HWND up;
  bool top;
  HACCEL queueTable = 0;
  {
    // The handles are copied out under the lock because WinSendMsg below runs other window
    // procedures, which must not happen while it is held.
    Lock lock(State().lock);
    Window* w = Find(hwnd);
    if (!w) return MRFROMLONG(FALSE);
    table = w->accel;
    top = w->parent == HWND_DESKTOP || w->parent == HWND_OBJECT;
    up = top ? 0 : w->parent;
    // This is the queue that owns the window, which need not be the calling thread's.
    if (w->queue) queueTable = w->queue->accel;
  }
  if (table && WinTranslateAccel(0, hwnd, table, pqmsg)) return MRFROMLONG(TRUE);
  if (up) return WinSendMsg(up, WM_TRANSLATEACCEL, MPFROMP(pqmsg), nullptr);
  if (queueTable && WinTranslateAccel(0, hwnd, queueTable, pqmsg)) return MRFROMLONG(TRUE);
  USHORT flags = SHORT1FROMMP(pqmsg->mp1);
  // Plain F1 only, and only the press: Shift+F1 or the release of F1 falls through to FALSE.
  if ((flags & KC_VIRTUALKEY) && SHORT2FROMMP(pqmsg->mp2) == VK_F1 &&
      !(flags & (KC_SHIFT | KC_CTRL | KC_ALT | KC_KEYUP))) {
    // Help goes to the window that had the key (the focus window).
    pqmsg->msg = WM_HELP;
    pqmsg->mp1 = MPFROMSHORT(0);
    pqmsg->mp2 = MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE);
    return MRFROMLONG(TRUE);
  }
  return MRFROMLONG(FALSE);
}

}  // namespace pmcore

using namespace pmcore;

HACCEL WinCreateAccelTable(HAB /*hab*/, PACCELTABLE pAccelTable) {
  if (!pAccelTable) {
    SetError(PMERR_INVALID_PARAMETERS);
    return 0;
  }
  AccelTable t;
  t.codepage = pAccelTable->codepage;
  // The entries are copied, so the caller may free its table afterwards. A count of 0 gives a
  // valid empty table.
  t.entries.assign(pAccelTable->aaccel, pAccelTable->aaccel + pAccelTable->cAccel);
  t.queue = Thread().queue;
  Lock lock(State().lock);
  const HACCEL h = Handles().accelTables.Make(std::move(t));
  if (!h) SetError(PMERR_HEAP_OUT_OF_MEMORY);
  return h;
}

HACCEL WinLoadAccelTable(HAB hab, HMODULE hmod, ULONG idAccelTable) {
  ResourceData r = FindResource(hmod ? hmod : kExecutableModule, RT_ACCELTABLE, idAccelTable);
  if (!r.data || r.size < offsetof(ACCELTABLE, aaccel)) {
    SetError(PMERR_RESOURCE_NOT_FOUND);
    return 0;
  }
  const auto* table = static_cast<const ACCELTABLE*>(r.data);
  // A resource shorter than its count says is cut to what it holds.
  size_t room = (r.size - offsetof(ACCELTABLE, aaccel)) / sizeof(ACCEL);
  // The cast is harmless because WinCreateAccelTable only reads the table.
  if (table->cAccel <= room) return WinCreateAccelTable(hab, const_cast<PACCELTABLE>(table));
  std::vector<BYTE> copy(AcceltableSize(room));
  std::memcpy(copy.data(), table, offsetof(ACCELTABLE, aaccel) + room * sizeof(ACCEL));
  auto* t = reinterpret_cast<PACCELTABLE>(copy.data());
  // The count is corrected in a copy, since the resource itself is read-only to this function.
  t->cAccel = static_cast<USHORT>(room);
  return WinCreateAccelTable(hab, t);
}

BOOL WinDestroyAccelTable(HACCEL haccel) {
  Lock lock(State().lock);
  if (!Handles().accelTables.Remove(haccel)) {
    SetError(PMERR_INVALID_HACCEL);
    return FALSE;
  }
  // Windows and queues drop the handle under the same lock as the removal, so none is seen holding
  // a handle that was just removed.
  for (auto& slot : State().slots) {
    if (slot.window && slot.window->accel == haccel) slot.window->accel = 0;
  }
  for (MessageQueue* q : State().queues) {
    if (q->accel == haccel) q->accel = 0;
  }
  return TRUE;
}

// A null buffer asks for the size needed. Otherwise as many whole entries as fit are copied, and
// the bytes written are returned.
ULONG WinCopyAccelTable(HACCEL haccel, PACCELTABLE pAccelTable, ULONG cbCopyMax) {
  Lock lock(State().lock);
  const AccelTable* found = FindTable(haccel);
  if (!found) {
    SetError(PMERR_INVALID_HACCEL);
    return 0;
  }
  const AccelTable& t = *found;
  ULONG size = static_cast<ULONG>(AcceltableSize(t.entries.size()));
  if (!pAccelTable) return size;
  if (cbCopyMax < offsetof(ACCELTABLE, aaccel)) return 0;
  // With a 4-byte header and 6-byte entries, a 20-byte buffer has room for (20 - 4) / 6 = 2
  // entries. The header check above keeps this subtraction from wrapping.
  ULONG room = static_cast<ULONG>((cbCopyMax - offsetof(ACCELTABLE, aaccel)) / sizeof(ACCEL));
  ULONG n = std::min<ULONG>(room, static_cast<ULONG>(t.entries.size()));
  pAccelTable->cAccel = static_cast<USHORT>(n);
  pAccelTable->codepage = t.codepage;
  std::copy(t.entries.begin(), t.entries.begin() + n, pAccelTable->aaccel);
  return static_cast<ULONG>(offsetof(ACCELTABLE, aaccel) + n * sizeof(ACCEL));
}

// A handle of 0 takes the table away; a window of 0 means the calling thread's queue. The handle
// is checked before anything is changed.
BOOL WinSetAccelTable(HAB /*hab*/, HACCEL haccel, HWND hwndFrame) {
  Lock lock(State().lock);
  if (haccel && !FindTable(haccel)) {
    SetError(PMERR_INVALID_HACCEL);
    return FALSE;
  }
  if (!hwndFrame) {
    MessageQueue* q = Thread().queue;
    if (!q) return FALSE;
    q->accel = haccel;
    return TRUE;
  }
  Window* w = Find(hwndFrame);
  if (!w) {
    SetError(PMERR_INVALID_HWND);
    return FALSE;
  }
  w->accel = haccel;
  return TRUE;
}

HACCEL WinQueryAccelTable(HAB /*hab*/, HWND hwndFrame) {
  Lock lock(State().lock);
  if (!hwndFrame) return Thread().queue ? Thread().queue->accel : 0;
  Window* w = Find(hwndFrame);
  // 0 means either no table or no such window.
  return w ? w->accel : 0;
}

BOOL WinTranslateAccel(HAB /*hab*/, HWND hwnd, HACCEL haccel, PQMSG pqmsg) {
  if (!pqmsg || pqmsg->msg != WM_CHAR) return FALSE;
  USHORT flags = SHORT1FROMMP(pqmsg->mp1);
  // Releases are ignored, so pressing and letting go of a key gives one command, not two.
  if (flags & KC_KEYUP) return FALSE;
  USHORT ch = SHORT1FROMMP(pqmsg->mp2);
  USHORT vk = SHORT2FROMMP(pqmsg->mp2);
  UCHAR scan = CHAR4FROMMP(pqmsg->mp1);
  // A copy, because the table may be destroyed by another thread once the lock is released.
  ACCEL hit{};
  {
    Lock lock(State().lock);
    const AccelTable* t = FindTable(haccel);
    if (!t) {
      SetError(PMERR_INVALID_HACCEL);
      return FALSE;
    }
    const auto& entries = t->entries;
    // The first match wins, so of two entries for the same key the earlier one decides.
    auto match = std::find_if(entries.begin(), entries.end(), [&](const ACCEL& a) {
      return Matches(a, flags, ch, vk, scan);
    });
    if (match == entries.end()) return FALSE;
    hit = *match;
  }
  pqmsg->hwnd = hwnd;
  // AF_SYSCOMMAND takes precedence over AF_HELP when an entry has both.
  pqmsg->msg = (hit.fs & AF_SYSCOMMAND) ? WM_SYSCOMMAND : (hit.fs & AF_HELP) ? WM_HELP : WM_COMMAND;
  pqmsg->mp1 = MPFROMSHORT(hit.cmd);
  pqmsg->mp2 = MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE);
  return TRUE;
}
