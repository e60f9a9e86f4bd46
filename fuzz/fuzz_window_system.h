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
#include "platform/pm/controls/builtin_classes.h"
#include "platform/pm/core/display_control.h"
#include "platform/pm/core/input.h"
#include "platform/pm/pm.h"
#include "text/code_page.h"

// A broken invariant: says which, then stops the run for the fuzzer.
#define FUZZ_CHECK(condition)                                              \
  do {                                                                     \
    if (!(condition)) {                                                    \
      std::fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                        \
    }                                                                      \
  } while (0)

class FuzzWindowSystem {
 public:
  static FuzzWindowSystem& Get() {
    static FuzzWindowSystem* system = new FuzzWindowSystem;  // lives for the run
    return *system;
  }

  HWND MakeControl(PCSZ cls, ULONG style) {
    SetClipboard("");
    return WinCreateWindow(client_, cls, "", style | WS_VISIBLE, 1, 1, 30, 5, client_, HWND_TOP,
                           100, nullptr, nullptr);
  }

  void SetClipboard(const std::string& text) {
    WinOpenClipbrd(hab_);
    WinEmptyClipbrd(hab_);
    if (!text.empty()) WinSetClipbrdText(hab_, text.c_str());
    WinCloseClipbrd(hab_);
  }

  void Key(USHORT vk, USHORT flags = 0) {
    pmcore::InjectKey(KC_VIRTUALKEY | flags, vk, 0);
    Drain();
  }
  void Char(char32_t ch) {
    pmcore::InjectKey(KC_CHAR, 0, ch);
    Drain();
  }
  void Drain() {
    QMSG m;
    for (int i = 0; i < 1000 && WinPeekMsg(hab_, &m, 0, 0, 0, PM_REMOVE); ++i) {
      if (m.msg == WM_QUIT) break;
      WinDispatchMsg(hab_, &m);
    }
  }

 private:
  // Paints its background and leaves the rest (notifications too) to the
  // default, which refuses a raised limit and the like.
  static MRESULT OwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_PAINT) {
      RECTL r;
      HPS hps = WinBeginPaint(hwnd, 0, &r);
      WinQueryWindowRect(hwnd, &r);
      WinFillRect(hps, &r, SYSCLR_DIALOGBACKGROUND);
      WinEndPaint(hps);
      return nullptr;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }

  FuzzWindowSystem() {
    display::HeadlessOptions options;
    options.screen = {80, 25};
    driver_ = std::make_unique<display::HeadlessDriver>(options);
    pmcore::InstallDisplayDriver(driver_.get());
    hab_ = WinInitialize(0);
    WinCreateMsgQueue(hab_, 32);
    RegisterBuiltInClasses(hab_);
    WinRegisterClass(hab_, "FuzzOwner", OwnerProc, 0, 0);
    FRAMECDATA fcd{sizeof(FRAMECDATA), FCF_TITLEBAR | FCF_DLGBORDER, 0, 0};
    frame_ = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "Fuzz", FS_DLGBORDER, 0, 0, 0, 0, 0,
                             HWND_TOP, 1, &fcd, nullptr);
    client_ = WinCreateWindow(frame_, "FuzzOwner", nullptr, WS_VISIBLE, 0, 0, 0, 0, frame_,
                              HWND_BOTTOM, FID_CLIENT, nullptr, nullptr);
    WinSetWindowPos(frame_, HWND_TOP, 0, 0, 60, 15, SWP_MOVE | SWP_SIZE | SWP_SHOW);
  }

  std::unique_ptr<display::HeadlessDriver> driver_;
  HAB hab_ = 0;
  HWND frame_ = 0;
  HWND client_ = 0;
};

// The fuzzer's bytes read front to back; past the end every read is 0.
class FuzzBytes {
 public:
  FuzzBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Empty() const { return pos_ >= size_; }
  uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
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
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};
