// Clipboard text on its ways in and out: the X selections' Latin-1 and
// UTF-8 conversions, and WinSetClipbrdText / WinQueryClipbrdText in code
// pages 850 and 1208 (also set in one and read in the other, and read into
// short buffers). What comes out is valid in its code page and a C string
// of the length returned, text the code page can hold comes back unchanged,
// and nothing grows past a small multiple of what went in.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_window_system.h"
#include "internal/x11_selection_text.h"
#include "text/character.h"
#include "text/cp850.h"
#include "text/utf8.h"

namespace {

using text::CodePage;

// The window system on a headless driver whose beeps go nowhere; only the
// clipboard is used.
class Clipboard {
 public:
  static Clipboard& Get() {
    static Clipboard* clipboard = new Clipboard;  // lives for the run
    return *clipboard;
  }
  display::HeadlessDriver& Driver() { return *driver; }

 private:
  Clipboard() {
    display::HeadlessOptions options;
    options.screenPath = "/dev/null";
    driver = std::make_unique<display::HeadlessDriver>(options);
    pmcore::InstallDisplayDriver(driver.get());
    WinInitialize(0);
  }
  std::unique_ptr<display::HeadlessDriver> driver;
};

// The clipboard read in a code page into a buffer of cch bytes (all of it
// when cch is 0); checks what any read must give.
std::string Query(CodePage code_page, LONG cch = 0) {
  text::SetRunCodePage(code_page);
  const LONG length = WinQueryClipbrdText(0, 0, nullptr);
  FUZZ_CHECK(length >= 0);
  if (cch == 0) cch = length + 1;
  std::vector<char> buffer(static_cast<size_t>(cch) + 1, '\x7F');
  FUZZ_CHECK(WinQueryClipbrdText(0, cch, buffer.data()) == length);
  FUZZ_CHECK(buffer[static_cast<size_t>(cch)] == '\x7F');  // nothing past the buffer
  const std::string out(buffer.data());  // a C string
  FUZZ_CHECK(out.size() <= std::min<size_t>(static_cast<size_t>(length), static_cast<size_t>(cch - 1)));
  if (code_page == CodePage::kUtf8) FUZZ_CHECK(text::IsValidUtf8(out));
  if (cch > length) FUZZ_CHECK(out.size() == static_cast<size_t>(length));
  return out;
}

void Set(CodePage code_page, const std::string& text) {
  text::SetRunCodePage(code_page);
  FUZZ_CHECK(WinSetClipbrdText(0, text.c_str()));
}

// Code page 850 as UTF-8 may take up to three bytes a character, and so may
// the U+FFFD that stands for a byte that is not UTF-8.
constexpr size_t kMaxGrowth = 3;

void CheckSelectionConversions(std::string_view bytes) {
  // Latin-1 to UTF-8 and back: every byte is a character.
  const std::string utf8 = x11::Latin1ToUtf8(bytes);
  FUZZ_CHECK(text::IsValidUtf8(utf8) && utf8.size() <= 2 * bytes.size());
  FUZZ_CHECK(x11::Utf8ToLatin1(utf8) == bytes);

  // Any bytes as UTF-8 to Latin-1: one byte a character, '?' for what
  // Latin-1 lacks (and for a byte that is not UTF-8).
  const std::string latin1 = x11::Utf8ToLatin1(bytes);
  std::string expected;
  for (std::string_view rest = bytes; !rest.empty();) {
    char32_t c = 0;
    rest.remove_prefix(text::DecodeUtf8(rest, c));
    expected.push_back(c < 0x100 ? static_cast<char>(c) : '?');
  }
  FUZZ_CHECK(latin1 == expected);
  if (text::IsValidUtf8(bytes) && latin1.find('?') == std::string::npos)
    FUZZ_CHECK(x11::Latin1ToUtf8(latin1) == bytes);

  // Pasted text ends at its first NUL.
  const std::string_view c_string = bytes.substr(0, bytes.find('\0'));
  FUZZ_CHECK(x11::PastedText(std::string(bytes), false) == c_string);
  FUZZ_CHECK(x11::PastedText(std::string(bytes), true) == x11::Latin1ToUtf8(c_string));
}

// Text set in one code page and read in another, or in the same, whole and
// into a buffer cut short.
void CheckRoundTrips(std::string_view bytes, uint8_t how) {
  const std::string text(bytes.substr(0, bytes.find('\0')));  // the API takes C strings
  const CodePage set_in = how & 1 ? CodePage::kUtf8 : CodePage::kCp850;
  const CodePage read_in = how & 2 ? CodePage::kUtf8 : CodePage::kCp850;
  Set(set_in, text);

  // What other programs get is UTF-8 of what was set.
  std::string served;
  FUZZ_CHECK(Clipboard::Get().Driver().GetClipboardText(served));
  FUZZ_CHECK(text::IsValidUtf8(served) && served.size() <= kMaxGrowth * text.size());
  if (set_in == CodePage::kCp850) FUZZ_CHECK(text::Utf8ToCp850(served) == text);
  else if (text::IsValidUtf8(text)) FUZZ_CHECK(served == text);

  const std::string out = Query(read_in);
  FUZZ_CHECK(out.size() <= kMaxGrowth * text.size());
  if (set_in == read_in && (set_in == CodePage::kCp850 || text::IsValidUtf8(text)))
    FUZZ_CHECK(out == text);
  if (set_in == CodePage::kCp850 && read_in == CodePage::kUtf8)
    FUZZ_CHECK(out == text::Cp850ToUtf8(text));
  if (set_in == CodePage::kUtf8 && read_in == CodePage::kCp850 && text::IsValidUtf8(text)) {
    // Each character 850 has, in order; the others left out.
    std::string expected;
    for (std::string_view rest = text; !rest.empty();) {
      char32_t c = 0;
      rest.remove_prefix(text::DecodeUtf8(rest, c));
      if (const int byte = text::UnicodeToCp850(c); byte >= 0) expected.push_back(static_cast<char>(byte));
    }
    FUZZ_CHECK(out == expected);
  }

  // A short buffer holds the start of the same text.
  const LONG cch = 1 + (how >> 2) % (out.size() + 1);
  const std::string start = Query(read_in, cch);
  FUZZ_CHECK(out.compare(0, start.size(), start) == 0);
  // Whole characters, as many as fit.
  FUZZ_CHECK(text::CharacterStartAtOrBefore(read_in, out, start.size()) == start.size());
  if (start.size() < out.size())
    FUZZ_CHECK(start.size() + text::CharacterLength(read_in, out, start.size()) > static_cast<size_t>(cch - 1));
}

// A paste from another X client: the owner's bytes, as STRING or
// UTF8_STRING, read in either code page.
void CheckPaste(std::string_view bytes, uint8_t how) {
  const std::string pasted = x11::PastedText(std::string(bytes), how & 1);
  FUZZ_CHECK(Clipboard::Get().Driver().SetClipboardText(pasted));
  const CodePage read_in = how & 2 ? CodePage::kUtf8 : CodePage::kCp850;
  const std::string out = Query(read_in);
  FUZZ_CHECK(out.size() <= kMaxGrowth * bytes.size());
  if (read_in == CodePage::kUtf8 && text::IsValidUtf8(pasted)) FUZZ_CHECK(out == pasted);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  Clipboard::Get();
  const uint8_t how = data[0];
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  CheckSelectionConversions(bytes);
  CheckRoundTrips(bytes, how);
  CheckPaste(bytes, how);
  return 0;
}
