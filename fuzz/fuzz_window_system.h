#pragma once
// For fuzz targets of controls: the window system on the headless driver,
// set up once for the run, a frame whose client owns the controls, and a
// reader that turns the fuzzer's bytes into the values an edit needs.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/display/headless/headless_driver.h"
#include "platform/pm/pm.h"
#include "support/headless_controls.h"
#include "text/code_page.h"

// A broken invariant: says which, then stops the run for the fuzzer.
#define FUZZ_CHECK(condition)                                              \
  do {                                                                     \
    if (!(condition)) {                                                    \
      std::fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                        \
    }                                                                      \
  } while (0)

class FuzzWindowSystem : public test_support::HeadlessControls {
 public:
  static FuzzWindowSystem& Get() {
    static FuzzWindowSystem* system = new FuzzWindowSystem;  // lives for the run
    return *system;
  }

  HWND MakeControl(PCSZ cls, ULONG style) {
    SetClipboard("");
    return WinCreateWindow(clientWindow, cls, "", style | WS_VISIBLE, 1, 1, 30, 5, clientWindow, HWND_TOP,
                           100, nullptr, nullptr);
  }

  void SetClipboard(const std::string& text) {
    WinOpenClipbrd(hab);
    WinEmptyClipbrd(hab);
    if (!text.empty()) WinSetClipbrdText(hab, text.c_str());
    WinCloseClipbrd(hab);
  }

 private:
  // Paints its background and leaves the rest (notifications too) to the
  // default, which refuses a raised limit and the like.
  static MRESULT OwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_PAINT) {
      test_support::PaintDialogBackground(hwnd);
      return nullptr;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }

  FuzzWindowSystem() : HeadlessControls(1000) {
    display::HeadlessOptions options;
    options.screen = {80, 25};
    StartWindowSystem(std::make_unique<display::HeadlessDriver>(options));
    WinRegisterClass(hab, "FuzzOwner", OwnerProc, 0, 0);
    CreateFrame("Fuzz", FCF_TITLEBAR | FCF_DLGBORDER, "FuzzOwner");
    WinSetWindowPos(frameWindow, HWND_TOP, 0, 0, 60, 15, SWP_MOVE | SWP_SIZE | SWP_SHOW);
  }
};

// A key as the fuzzer's bytes choose it.
struct FuzzKey {
  USHORT vk;
  USHORT flags;
};

// The fuzzer's bytes read front to back; past the end every read is 0.
class FuzzBytes {
 public:
  FuzzBytes(const uint8_t* bytes, size_t count) : data(bytes), size(count) {}
  bool Empty() const { return pos >= size; }
  uint8_t Byte() { return pos < size ? data[pos++] : 0; }
  // An offset into a short text, now and then 0xFFFF (the end) or past it.
  USHORT Position() {
    const uint8_t b = Byte();
    if (b == 0xFF) return 0xFFFF;
    return b;
  }
  // A character as a key may bring it: mostly ASCII and Latin-1, in UTF-8
  // also combining marks, wide letters, emoji, skin tones, and now and then
  // a value no character has.
  char32_t Character(text::CodePage cp) {
    const uint8_t b = Byte();
    if (cp != text::CodePage::kUtf8 || b < 0xC0) return b;
    const uint8_t lo = Byte();
    switch (b & 7) {
      case 0: return 0x300 + lo % 0x70;              // combining marks
      case 1: return 0x4E00 + lo;                    // CJK
      case 2: return 0x1F600 + lo % 0x50;            // emoji
      case 3: return 0x1F3FB + lo % 5;               // skin tones
      case 4: return 0x1F1E6 + lo % 26;              // regional indicators
      case 5: return 0x200D;                         // zero width joiner
      case 6: return 0xD800 + lo;                    // surrogates
      default: return 0x100 + lo * 0x1234u;          // anywhere, also past U+10FFFF
    }
  }
  // The code page of the run, UTF-8 or 850 from one byte, made the
  // process's.
  text::CodePage RunCodePage() {
    const text::CodePage cp = (Byte() & 1) ? text::CodePage::kUtf8 : text::CodePage::kCp850;
    text::SetRunCodePage(cp);
    return cp;
  }
  // One of a power of two of keys, from one byte: the bits above the
  // index are Shift, then Ctrl.
  template <size_t N>
  FuzzKey KeyWithShiftCtrl(const USHORT (&keys)[N]) {
    static_assert(N != 0 && (N & (N - 1)) == 0, "a power of two of keys");
    const uint8_t b = Byte();
    USHORT flags = 0;
    if (b & N) flags |= KC_SHIFT;
    if (b & (2 * N)) flags |= KC_CTRL;
    return {keys[b & (N - 1)], flags};
  }
  // Up to max raw bytes, without NUL (the clipboard holds C strings).
  std::string Text(size_t max) {
    const size_t n = Byte() % (max + 1);
    std::string s;
    for (size_t i = 0; i < n && !Empty(); ++i) {
      const char c = static_cast<char>(Byte());
      if (c) s += c;
    }
    return s;
  }

 private:
  const uint8_t* data;
  size_t size;
  size_t pos = 0;
};
