// The multi-line entry field with a long text: a repaint, and one keystroke
// in the middle of the text (a character typed, then taken back with
// Backspace, each dispatched and painted), on the headless display in UTF-8.
// The text is 100 bytes, 1 MB or 32 MB of mostly ASCII words with some
// other scripts: either lines of about 70 bytes, or one paragraph without a
// line end; the field wraps words, or (Unwrapped) shows the paragraph as one
// line with the cursor at its middle.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/display/headless/headless_driver.h"
#include "internal/mle.h"
#include "internal/scroll_bar.h"
#include "platform/pm/core/display_control.h"
#include "platform/pm/core/input.h"
#include "platform/pm/pm.h"
#include "text/code_page.h"

namespace {

std::string Sample(size_t bytes, bool lines) {
  const std::string words[] = {"quip ", "tagline ", "Grüße ", "世界 ", "random ", "😀 ", "e\u0301t ",
                               "the ", "window ", "system "};
  std::string s;
  s.reserve(bytes + 16);
  size_t line = 0;
  for (size_t i = 0; s.size() < bytes; ++i) {
    const std::string& w = words[(i * 7) % 10];
    s += w;
    line += w.size();
    if (lines && line >= 70) {
      s.back() = '\n';
      line = 0;
    }
  }
  s.resize(bytes);
  while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
  return s;
}

struct Session {
  display::HeadlessDriver driver;
  HAB hab = 0;
  HMQ hmq = 0;
  HWND frame = 0;
  HWND mle = 0;
  explicit Session(bool wrap = true) {
    text::SetRunCodePage(text::CodePage::kUtf8);
    pmcore::InstallDisplayDriver(&driver);
    hab = WinInitialize(0);
    hmq = WinCreateMsgQueue(hab, 32);
    WinRegisterClass(hab, "Frame", WinDefWindowProc, CS_FRAME, 32);
    frame = WinCreateWindow(HWND_DESKTOP, "Frame", "", WS_VISIBLE, 0, 0, 80, 25, 0, HWND_TOP, 1,
                            nullptr, nullptr);
    mle = WinCreateWindow(frame, WC_MLE, "", WS_VISIBLE | (wrap ? MLS_WORDWRAP : MLS_HSCROLL) | MLS_BORDER | MLS_VSCROLL,
                          0, 0, 80, 25, frame, HWND_TOP, 2, nullptr, nullptr);
    WinSetFocus(HWND_DESKTOP, mle);
    Drain();
  }
  ~Session() {
    WinDestroyWindow(frame);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    pmcore::InstallDisplayDriver(nullptr);
    text::SetRunCodePage(text::CodePage::kCp850);
  }
  void Drain() {
    QMSG m;
    while (WinPeekMsg(hab, &m, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(hab, &m);
  }
  // The text, and the cursor at its middle (on a character's start).
  void Load(const std::string& s) {
    WinSetWindowText(mle, s.c_str());
    LONG middle = static_cast<LONG>(s.size() / 2);
    while (middle > 0 && (static_cast<unsigned char>(s[static_cast<size_t>(middle)]) & 0x80)) --middle;
    WinSendMsg(mle, MLM_SETSEL, MPFROMLONG(middle), MPFROMLONG(middle));
    Drain();
  }
};

void Repaint(benchmark::State& state, bool lines, bool wrap = true) {
  Session session(wrap);
  session.Load(Sample(static_cast<size_t>(state.range(0)), lines));
  for (auto _ : state) {
    WinInvalidateRect(session.mle, nullptr, FALSE);
    WinUpdateWindow(session.mle);
  }
}

void Keystroke(benchmark::State& state, bool lines, bool wrap = true) {
  Session session(wrap);
  session.Load(Sample(static_cast<size_t>(state.range(0)), lines));
  bool typed = false;
  for (auto _ : state) {
    if (typed) {
      pmcore::InjectKey(KC_VIRTUALKEY, VK_BACKSPACE, 0);
    } else {
      pmcore::InjectKey(0, 0, U'é');
    }
    typed = !typed;
    session.Drain();
  }
}

void BM_MleRepaintLines(benchmark::State& state) { Repaint(state, true); }
void BM_MleRepaintParagraph(benchmark::State& state) { Repaint(state, false); }
void BM_MleKeystrokeLines(benchmark::State& state) { Keystroke(state, true); }
void BM_MleKeystrokeParagraph(benchmark::State& state) { Keystroke(state, false); }
void BM_MleRepaintUnwrapped(benchmark::State& state) { Repaint(state, false, false); }
void BM_MleKeystrokeUnwrapped(benchmark::State& state) { Keystroke(state, false, false); }

#define MLE_SIZES ->Arg(100)->Arg(1 << 20)->Arg(32 << 20)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_MleRepaintLines) MLE_SIZES;
BENCHMARK(BM_MleRepaintParagraph) MLE_SIZES;
BENCHMARK(BM_MleKeystrokeLines) MLE_SIZES;
BENCHMARK(BM_MleKeystrokeParagraph) MLE_SIZES;
BENCHMARK(BM_MleRepaintUnwrapped) MLE_SIZES;
BENCHMARK(BM_MleKeystrokeUnwrapped) MLE_SIZES;

}  // namespace
