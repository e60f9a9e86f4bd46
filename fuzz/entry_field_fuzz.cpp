// One-line entry field: a random sequence of keys and EM_* messages in
// either code page. Where the outcome is plain (typing, Backspace and Delete
// with nothing selected) the text and cursor must be what a simple model
// says; always the selection lies within the text on character boundaries,
// and text made only of valid characters stays valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz_window_system.h"
#include "text/character.h"
#include "text/code_page_text.h"
#include "text/utf8.h"

namespace {

struct Field {
  HWND hwnd;
  text::CodePage codePage;

  std::string Text() const {
    const LONG n = WinQueryWindowTextLength(hwnd);
    std::string s(static_cast<size_t>(n) + 1, '\0');
    s.resize(static_cast<size_t>(WinQueryWindowText(hwnd, n + 1, s.data())));
    return s;
  }
  void Selection(size_t& start, size_t& end) const {
    const MRESULT sel = WinSendMsg(hwnd, EM_QUERYSEL, 0, 0);
    start = SHORT1FROMMR(sel);
    end = SHORT2FROMMR(sel);
  }
};

bool OnBoundary(text::CodePage cp, std::string_view s, size_t pos) {
  return pos <= s.size() && text::CharacterStartAtOrBefore(cp, s, pos) == pos;
}

// Where the cursor goes after an edit that leaves it at pos: an edit may
// join characters around it, and then it stands after the joined one.
size_t BoundaryAtOrAfter(text::CodePage cp, std::string_view s, size_t pos) {
  const size_t start = text::CharacterStartAtOrBefore(cp, s, pos);
  return start == pos ? pos : start + text::CharacterLength(cp, s, start);
}

void PrintBytes(const char* name, std::string_view s) {
  std::fprintf(stderr, "%s:", name);
  for (unsigned char c : s) std::fprintf(stderr, " %02x", c);
  std::fprintf(stderr, "\n");
}

// What a failing step did, for whoever reads the crash report.
void Dump(uint8_t op, const std::string& before, const std::string& after,
          const std::string& model, size_t cursor, size_t model_cursor) {
  std::fprintf(stderr, "step %d: cursor %zu, model %zu\n", op % 16, cursor, model_cursor);
  PrintBytes("before", before);
  PrintBytes("after", after);
  PrintBytes("model", model);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  FuzzBytes in(data, size);
  const text::CodePage cp = in.RunCodePage();
  FuzzWindowSystem& ws = FuzzWindowSystem::Get();
  Field f{ws.MakeControl(WC_ENTRYFIELD, ES_MARGIN | ES_AUTOSCROLL), cp};
  WinSetFocus(HWND_DESKTOP, f.hwnd);
  WinSendMsg(f.hwnd, EM_SETTEXTLIMIT, MPFROMSHORT(200), 0);

  bool insert = true, read_only = false;
  bool only_valid = true;  // every character that entered was whole and valid
  size_t limit = 200;
  // Long enough for any edit to follow any other; more only slows the run.
  for (int step = 0; step < 128 && !in.Empty(); ++step) {
    const std::string before = f.Text();
    size_t sel_start, sel_end;
    f.Selection(sel_start, sel_end);
    const bool plain = sel_start == sel_end && !read_only;
    const size_t cursor = sel_start;
    std::string expected;
    size_t expected_cursor = cursor;
    bool modelled = false;

    const uint8_t op = in.Byte();
    switch (op % 16) {
      case 0: case 1: case 2: case 3: {  // a typed character
        const char32_t ch = in.Character(cp);
        // What typing it inserts: printable characters the code page has.
        std::string bytes;
        if (ch >= 0x20 && ch != 0x7F && (ch < 0x80 || ch >= 0xA0))
          text::AppendCharacter(cp, bytes, ch);
        if (bytes.size() == 1 && (static_cast<uint8_t>(bytes[0]) < 0x20 || bytes[0] == 0x7F))
          bytes.clear();
        ws.Char(ch);
        if (plain && !bytes.empty()) {
          size_t end = cursor;
          if (!insert && cursor < before.size())
            end = cursor + text::CharacterLength(cp, before, cursor);
          expected = before.substr(0, cursor) + bytes + before.substr(end);
          expected_cursor = BoundaryAtOrAfter(cp, expected, cursor + bytes.size());
          if (limit && expected.size() > limit && expected.size() > before.size()) {
            expected = before;
            expected_cursor = cursor;
          }
          modelled = true;
        }
        break;
      }
      case 4:
        ws.Key(VK_BACKSPACE);
        if (plain) {
          expected = before;
          if (cursor > 0) {
            const size_t start = text::PreviousCharacterStart(cp, before, cursor);
            expected.erase(start, cursor - start);
            expected_cursor = BoundaryAtOrAfter(cp, expected, start);
          }
          modelled = true;
        }
        break;
      case 5: {
        const bool shift = in.Byte() & 1;
        ws.Key(VK_DELETE, shift ? KC_SHIFT : 0);
        if (plain && !shift) {
          expected = before;
          if (cursor < before.size()) expected.erase(cursor, text::CharacterLength(cp, before, cursor));
          expected_cursor = BoundaryAtOrAfter(cp, expected, cursor);
          modelled = true;
        }
        break;
      }
      case 6: case 7: {
        static const USHORT keys[] = {VK_LEFT, VK_RIGHT, VK_HOME, VK_END};
        const FuzzKey key = in.KeyWithShiftCtrl(keys);
        ws.Key(key.vk, key.flags);
        break;
      }
      case 8: {
        const USHORT anchor = in.Position(), pos = in.Position();
        WinSendMsg(f.hwnd, EM_SETSEL, MPFROM2SHORT(anchor, pos), 0);
        break;
      }
      case 9:
        WinSendMsg(f.hwnd, EM_CUT, 0, 0);
        break;
      case 10:
        WinSendMsg(f.hwnd, EM_COPY, 0, 0);
        break;
      case 11:
        WinSendMsg(f.hwnd, EM_CLEAR, 0, 0);
        break;
      case 12: {  // paste what the data says (or what was cut or copied)
        if (in.Byte() & 1) {
          const std::string clip = in.Text(64);
          if (!text::IsValidUtf8(clip)) only_valid = false;
          ws.SetClipboard(clip);
        }
        WinSendMsg(f.hwnd, EM_PASTE, 0, 0);
        break;
      }
      case 13: {
        const uint8_t b = in.Byte();
        if (b & 1) {
          ws.Key(VK_INSERT);
          insert = !insert;
        } else {
          const bool old = LONGFROMMR(WinSendMsg(f.hwnd, EM_SETINSERTMODE, MPFROMSHORT(b & 2), 0));
          FUZZ_CHECK(old == insert);
          insert = (b & 2) != 0;
        }
        break;
      }
      case 14: {
        const uint8_t b = in.Byte();
        limit = b & 0x80 ? 0 : b;
        WinSendMsg(f.hwnd, EM_SETTEXTLIMIT, MPFROMSHORT(limit), 0);
        break;
      }
      case 15:
        read_only = in.Byte() & 1;
        WinSendMsg(f.hwnd, EM_SETREADONLY, MPFROMSHORT(read_only), 0);
        break;
    }

    const std::string after = f.Text();
    size_t start, end;
    f.Selection(start, end);
    if (!OnBoundary(cp, after, start) || !OnBoundary(cp, after, end) ||
        (modelled && (after != expected || start != expected_cursor)))
      Dump(op, before, after, expected, start, expected_cursor);
    FUZZ_CHECK(start <= end && end <= after.size());
    FUZZ_CHECK(OnBoundary(cp, after, start) && OnBoundary(cp, after, end));
    const size_t first = SHORT1FROMMR(WinSendMsg(f.hwnd, EM_QUERYFIRSTCHAR, 0, 0));
    FUZZ_CHECK(first <= after.size() && OnBoundary(cp, after, first));
    if (read_only) FUZZ_CHECK(after == before || op % 16 == 14 || op % 16 == 15);
    if (cp == text::CodePage::kUtf8 && only_valid) FUZZ_CHECK(text::IsValidUtf8(after));
    if (modelled) {
      FUZZ_CHECK(after == expected);
      // Nothing stays selected; the cursor stands after what was typed or
      // where the deleted character was.
      FUZZ_CHECK(start == end);
      FUZZ_CHECK(start == expected_cursor);
    }
  }
  WinDestroyWindow(f.hwnd);
  return 0;
}
