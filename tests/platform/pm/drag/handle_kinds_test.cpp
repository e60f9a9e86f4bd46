// Every kind of handle the window system hands out, windows too, passed to
// every family's functions while stale, of another kind, special or made up:
// each call is refused with the error it documents and leaves the others'
// records alone.
// Here because this folder's program links the core and drag both.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/display/driver.h"
#include "platform/pm/core/display_control.h"
#include "platform/pm/pm.h"
#include "platform/pm/pm_drag.h"
#include "platform/pm/pm_gpi.h"

namespace {

// The families of handles. Make, Destroy and Alive each have a case per kind, and Operations lists
// the functions that take it.
enum class Kind { kWindow, kSpace, kAccel, kEnum, kString };

const char* NameOf(Kind k) {
  switch (k) {
    case Kind::kWindow: return "window";
    case Kind::kSpace: return "presentation space";
    case Kind::kAccel: return "accelerator table";
    case Kind::kEnum: return "window enumeration";
    case Kind::kString: return "drag string";
  }
  return "?";
}

// One function of a family: its result on a bad handle and the error it sets
// (0: it sets none).
struct Operation {
  // The name appears in failure messages and also picks out the functions for which a zero handle
  // is valid.
  const char* name;
  Kind family;
  // Wraps the function so that the handle is its one open argument and the result is a long,
  // whatever type the function returns.
  std::function<long(LHANDLE)> call;
  long refused;
  USHORT error;
};

// Keeps one top-level window as the parent of the windows Make creates and as the target of the
// presentation spaces and accelerator calls.
class HandleKinds : public ::testing::Test {
 protected:
  void SetUp() override {
    pmcore::InstallDisplayDriver(&driver);
    hab = WinInitialize(0);
    ASSERT_NE(hab, 0u);
    hmq = WinCreateMsgQueue(hab, 32);
    ASSERT_TRUE(WinRegisterClass(hab, "Plain", WinDefWindowProc, 0, 0));
    hwnd = WinCreateWindow(HWND_DESKTOP, "Plain", "", WS_VISIBLE, 0, 0, 40, 20, 0, HWND_TOP, 1,
                            nullptr, nullptr);
    ASSERT_NE(hwnd, 0u);
  }
  void TearDown() override {
    // SetUp stops at a failed WinInitialize, and TearDown still runs; there is then no queue or
    // anchor to give back.
    if (hab) {
      WinDestroyMsgQueue(hmq);
      WinTerminate(hab);
    }
    pmcore::InstallDisplayDriver(nullptr);
  }

  // Creates a fresh object of the kind, which the caller may pass to Destroy. Those left over end
  // with WinTerminate.
  LHANDLE Make(Kind k) {
    switch (k) {
      case Kind::kWindow:
        return WinCreateWindow(hwnd, "Plain", "", 0, 0, 0, 4, 4, 0, HWND_TOP, 2, nullptr, nullptr);
      case Kind::kSpace: return WinGetPS(hwnd);
      case Kind::kAccel: {
        ACCELTABLE t{1, 850, {{AF_VIRTUALKEY, VK_F3, 100}}};
        return WinCreateAccelTable(hab, &t);
      }
      case Kind::kEnum: return WinBeginEnumWindows(HWND_DESKTOP);
      // The counter makes each text new. Adding an equal text would return the existing handle
      // with one more use, and a single delete would not make it stale.
      case Kind::kString: return DrgAddStrHandle(("string " + std::to_string(++strings)).c_str());
    }
    return 0;
  }
  bool Destroy(Kind k, LHANDLE h) {
    switch (k) {
      case Kind::kWindow: return WinDestroyWindow(h);
      case Kind::kSpace: return WinReleasePS(h);
      case Kind::kAccel: return WinDestroyAccelTable(h);
      case Kind::kEnum: return WinEndEnumWindows(h);
      case Kind::kString: return DrgDeleteStrHandle(h);
    }
    return false;
  }
  // Asks through a query of the kind's own family, chosen so that the object survives the
  // question.
  bool Alive(Kind k, LHANDLE h) {
    switch (k) {
      case Kind::kWindow: return WinIsWindow(hab, h);
      case Kind::kSpace: return GpiQueryColor(h) != CLR_ERROR;
      case Kind::kAccel: return WinCopyAccelTable(h, nullptr, 0) != 0;
      // A result of 0 also means that the enumeration has reached its end, so the error decides.
      // The first call clears an older error. Each check moves the enumeration on by one step.
      case Kind::kEnum: WinGetLastError(hab); WinGetNextWindow(h); return WinGetLastError(hab) == 0;
      // Works because the strings from Make are never empty; an empty one would look dead.
      case Kind::kString: return DrgQueryStrNameLen(h) != 0;
    }
    return false;
  }

  // The lambdas copy the local arguments, since they run after this method has returned; those
  // handing out a pointer to non-const data are mutable. The anchor and window are read through
  // this at the time of the call, but the window inside qmsg is fixed here, so build the table
  // after hwnd is set.
  std::vector<Operation> Operations() {
    RECTL r{0, 0, 5, 5};
    POINTL p{1, 1};
    char buf[16] = "";
    // An F3 key press, the key in the table that Make creates, so WinTranslateAccel can't return
    // FALSE merely because the key doesn't match.
    QMSG qmsg{hwnd, WM_CHAR, MPFROMSH2CH(KC_VIRTUALKEY, 1, 0), MPFROM2SHORT(0, VK_F3), 0, {0, 0}, 0};
    return {
        {"WinQueryWindow", Kind::kWindow,
         [](LHANDLE h) { return static_cast<long>(WinQueryWindow(h, QW_PARENT)); }, 0,
         PMERR_INVALID_HWND},
        {"WinDestroyWindow", Kind::kWindow, [](LHANDLE h) { return long{WinDestroyWindow(h)}; },
         FALSE, PMERR_INVALID_HWND},
        {"WinReleasePS", Kind::kSpace, [](LHANDLE h) { return long{WinReleasePS(h)}; }, FALSE,
         PMERR_INVALID_HPS},
        {"WinEndPaint", Kind::kSpace, [](LHANDLE h) { return long{WinEndPaint(h)}; }, FALSE,
         PMERR_INVALID_HPS},
        {"WinBeginPaint", Kind::kSpace,
         [this](LHANDLE h) { return static_cast<long>(WinBeginPaint(hwnd, h, nullptr)); }, 0,
         PMERR_INVALID_HPS},
        {"WinFillRect", Kind::kSpace, [r](LHANDLE h) { return long{WinFillRect(h, &r, CLR_RED)}; },
         FALSE, PMERR_INVALID_HPS},
        {"WinDrawText", Kind::kSpace,
         [r](LHANDLE h) mutable { return long{WinDrawText(h, 1, "x", &r, 0, 0, 0)}; }, 0,
         PMERR_INVALID_HPS},
        {"GpiCreateLogColorTable", Kind::kSpace,
         [](LHANDLE h) { return long{GpiCreateLogColorTable(h, 0, LCOLF_RGB, 0, 0, nullptr)}; },
         FALSE, PMERR_INVALID_HPS},
        {"GpiSetColor", Kind::kSpace, [](LHANDLE h) { return long{GpiSetColor(h, CLR_RED)}; },
         FALSE, 0},
        {"GpiQueryColor", Kind::kSpace, [](LHANDLE h) { return long{GpiQueryColor(h)}; },
         CLR_ERROR, 0},
        {"GpiMove", Kind::kSpace, [p](LHANDLE h) { return long{GpiMove(h, &p)}; }, FALSE, 0},
        {"GpiLine", Kind::kSpace, [p](LHANDLE h) { return long{GpiLine(h, &p)}; }, GPI_ERROR, 0},
        {"WinDestroyAccelTable", Kind::kAccel,
         [](LHANDLE h) { return long{WinDestroyAccelTable(h)}; }, FALSE, PMERR_INVALID_HACCEL},
        {"WinCopyAccelTable", Kind::kAccel,
         [](LHANDLE h) { return static_cast<long>(WinCopyAccelTable(h, nullptr, 0)); }, 0,
         PMERR_INVALID_HACCEL},
        {"WinSetAccelTable", Kind::kAccel,
         [this](LHANDLE h) { return long{WinSetAccelTable(hab, h, hwnd)}; }, FALSE,
         PMERR_INVALID_HACCEL},
        {"WinTranslateAccel", Kind::kAccel,
         [this, qmsg](LHANDLE h) mutable { return long{WinTranslateAccel(hab, hwnd, h, &qmsg)}; },
         FALSE, PMERR_INVALID_HACCEL},
        {"WinGetNextWindow", Kind::kEnum,
         [](LHANDLE h) { return static_cast<long>(WinGetNextWindow(h)); }, 0, PMERR_INVALID_HENUM},
        {"WinEndEnumWindows", Kind::kEnum, [](LHANDLE h) { return long{WinEndEnumWindows(h)}; },
         FALSE, PMERR_INVALID_HENUM},
        {"DrgQueryStrNameLen", Kind::kString,
         [](LHANDLE h) { return static_cast<long>(DrgQueryStrNameLen(h)); }, 0, 0},
        {"DrgQueryStrName", Kind::kString,
         [buf](LHANDLE h) mutable { return static_cast<long>(DrgQueryStrName(h, sizeof buf, buf)); },
         0, 0},
        {"DrgDeleteStrHandle", Kind::kString, [](LHANDLE h) { return long{DrgDeleteStrHandle(h)}; },
         FALSE, 0},
    };
  }

  // Calls op with h and checks it was refused as documented.
  void ExpectRefused(const Operation& op, LHANDLE h, const std::string& what) {
    // Reading the error also resets it, so what the check finds afterwards was set by op and not
    // by an earlier call.
    WinGetLastError(hab);
    EXPECT_EQ(op.call(h), op.refused) << op.name << " took " << what;
    const ERRORID error = WinGetLastError(hab);
    // ERRORIDERROR strips the severity from the upper half, leaving the code to compare. An
    // expected 0 means that the function must fail without setting an error.
    EXPECT_EQ(ERRORIDERROR(error), op.error) << op.name << " with " << what;
  }

  static constexpr Kind kKinds[] = {Kind::kWindow, Kind::kSpace, Kind::kAccel, Kind::kEnum,
                                    Kind::kString};
  display::DisplayDriver driver;
  HAB hab = 0;
  HMQ hmq = 0;
  HWND hwnd = 0;
  int strings = 0;
};

// Gives each function a stale handle of its own family, live ones of the other families and the
// special values, then checks that the live objects came through.
TEST_F(HandleKinds, StaleForeignAndSpecialHandlesAreRefusedByEveryFamily) {
  std::map<Kind, LHANDLE> live, stale;
  for (Kind k : kKinds) {
    stale[k] = Make(k);
    ASSERT_NE(stale[k], 0u) << NameOf(k);
    ASSERT_TRUE(Destroy(k, stale[k])) << NameOf(k);
    // Made right after the destroy, when a table that simply reuses its freed slot would hand out
    // the same value again.
    live[k] = Make(k);
    ASSERT_NE(live[k], 0u) << NameOf(k);
    EXPECT_NE(live[k], stale[k]) << NameOf(k) << ": a freed handle came back at once";
  }
  for (const Operation& op : Operations()) {
    ExpectRefused(op, stale[op.family], std::string("a stale ") + NameOf(op.family));
    for (Kind other : kKinds) {
      // The live handle of the function's own family is left out: the call would succeed, and
      // functions such as WinDestroyWindow would end the object the later checks need.
      if (other != op.family) ExpectRefused(op, live[other], std::string("a live ") + NameOf(other));
    }
    for (LHANDLE special : {0u, 1u, 3u, 0xFFFFFFFFu}) {
      const std::string name = op.name;
      // The desktop is a real window to the window functions, so for them this value is not a bad
      // handle. The other families must still refuse it.
      if (op.family == Kind::kWindow && special == HWND_DESKTOP) continue;
      if (special == 0 && (name == "WinSetAccelTable" || name == "WinBeginPaint"))
        continue;  // 0 asks for no table, or for a new space
      ExpectRefused(op, special, "handle " + std::to_string(special));
    }
    // Checked after each function rather than once at the end, so a failure names the call that
    // did the damage.
    for (Kind k : kKinds) EXPECT_TRUE(Alive(k, live[k])) << NameOf(k) << " hurt by " << op.name;
  }
}

TEST_F(HandleKinds, NoHandleIsSpecialAndEachIsDistinct) {
  std::map<LHANDLE, Kind> seen;
  for (int round = 0; round < 100; ++round) {
    for (Kind k : kKinds) {
      const LHANDLE h = Make(k);
      ASSERT_NE(h, 0u);
      EXPECT_NE(h, 1u);
      EXPECT_NE(h, 3u);
      // When the handle is already in the map, emplace keeps the first entry, and at->second is
      // the kind that had it before.
      auto [at, fresh] = seen.emplace(h, k);
      // A value may come back within its own kind once freed, but must not pass to another kind: a
      // stale handle of the first would then be a live one of the second.
      EXPECT_TRUE(fresh || at->second == k) << std::hex << h << " given to two kinds";
      // Odd rounds free their handles and even rounds keep them, so new handles are drawn both
      // from growing tables and from freed places.
      if (round % 2) Destroy(k, h);
    }
  }
}

TEST_F(HandleKinds, TheLastTerminateEmptiesEveryTable) {
  std::map<Kind, LHANDLE> before;
  for (Kind k : kKinds) before[k] = Make(k);
  // Done before the terminate, as in TearDown. The accelerator table is then made anew, so that
  // its end can be put down to WinTerminate alone.
  WinDestroyMsgQueue(hmq);
  before[Kind::kAccel] = Make(Kind::kAccel);  // of no queue: only the terminate ends it
  ASSERT_TRUE(Alive(Kind::kAccel, before[Kind::kAccel]));
  ASSERT_TRUE(WinTerminate(hab));
  // Starts a second session in the fixture's own members, so the calls below have a valid anchor,
  // queue and window, and TearDown ends this session instead of the first.
  hab = WinInitialize(0);
  ASSERT_NE(hab, 0u);
  hmq = WinCreateMsgQueue(hab, 32);
  hwnd = WinCreateWindow(HWND_DESKTOP, "Plain", "", WS_VISIBLE, 0, 0, 40, 20, 0, HWND_TOP, 1,
                          nullptr, nullptr);
  // Tried before anything but the window is made again, so the old handles face tables that are
  // nearly empty.
  for (const Operation& op : Operations()) {
    ExpectRefused(op, before[op.family], std::string("a ") + NameOf(op.family) + " from before");
  }
  // The refused calls must not have spoiled the new session: each kind can still be created and
  // used.
  for (Kind k : kKinds) {
    const LHANDLE h = Make(k);
    EXPECT_NE(h, before[k]) << NameOf(k) << ": an old handle names a new record";
    EXPECT_TRUE(Alive(k, h)) << NameOf(k);
  }
}

}  // namespace
