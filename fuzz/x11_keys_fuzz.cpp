// X11 key translation: any keysym, modifier state and committed text gives
// events that carry whole characters (never a surrogate or a value past
// U+10FFFF), no more of them than the text has characters (or one for a
// key without text), and a release for each press that keeps its key and
// marks it up.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_window_system.h"
#include "internal/x11_keys.h"
#include "text/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  const uint32_t keysym = data[0] | data[1] << 8 | data[2] << 16 | static_cast<uint32_t>(data[3]) << 24;
  const unsigned state = data[4] | data[5] << 8;
  const unsigned keycode = data[6];
  const bool repeat = data[7] & 1;
  const std::string_view utf8(reinterpret_cast<const char*>(data) + 8, size - 8);
  text::SetRunCodePage(data[7] & 2 ? text::CodePage::kUtf8 : text::CodePage::kCp850);

  size_t characters = 0;
  for (std::string_view rest = utf8; !rest.empty(); ++characters) {
    char32_t c;
    rest.remove_prefix(text::DecodeUtf8(rest, c));
  }
  const auto presses = x11::TranslateKeyPress(keysym, state, utf8, keycode, repeat);
  FUZZ_CHECK(presses.size() <= characters + 1);
  for (const display::KeyEvent& press : presses) {
    FUZZ_CHECK(press.ch <= 0x10FFFF && (press.ch < 0xD800 || press.ch > 0xDFFF));
    FUZZ_CHECK(!(press.flags & KC_KEYUP));
    const display::KeyEvent release = x11::KeyReleaseOf(press);
    FUZZ_CHECK((release.flags & KC_KEYUP) && (release.flags & KC_PREVDOWN));
    FUZZ_CHECK(release.vk == press.vk && release.ch == press.ch && release.scancode == press.scancode);
  }
  return 0;
}
