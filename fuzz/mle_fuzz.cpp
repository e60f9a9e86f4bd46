// Multi-line entry field: a random sequence of keys and MLM_* messages in
// either code page. The anchor and cursor always lie within the text on
// character boundaries, the lengths and line numbers it reports agree with
// its text, and text made only of valid characters stays valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_window_system.h"
#include "text/character.h"
#include "text/utf8.h"

namespace {

LONG Query(HWND hwnd, ULONG msg, LONG mp1 = 0, LONG mp2 = 0) {
  return LONGFROMMR(WinSendMsg(hwnd, msg, MPFROMLONG(mp1), MPFROMLONG(mp2)));
}

std::string TextOf(HWND hwnd) {
  const LONG n = WinQueryWindowTextLength(hwnd);
  std::string s(static_cast<size_t>(n) + 1, '\0');
  s.resize(static_cast<size_t>(WinQueryWindowText(hwnd, n + 1, s.data())));
  return s;
}

bool OnBoundary(text::CodePage cp, std::string_view s, LONG pos) {
  return pos >= 0 && static_cast<size_t>(pos) <= s.size() &&
         text::CharacterStartAtOrBefore(cp, s, static_cast<size_t>(pos)) == static_cast<size_t>(pos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  FuzzBytes in(data, size);
  const text::CodePage cp = in.RunCodePage();
  FuzzWindowSystem& ws = FuzzWindowSystem::Get();
  const HWND mle = ws.MakeControl(WC_MLE, MLS_BORDER | MLS_VSCROLL | MLS_HSCROLL);
  WinSetFocus(HWND_DESKTOP, mle);
  Query(mle, MLM_SETTEXTLIMIT, 400);

  bool only_valid = true;  // every character that entered was whole and valid
  // Long enough for any edit to follow any other; more only slows the run.
  for (int step = 0; step < 128 && !in.Empty(); ++step) {
    const uint8_t op = in.Byte();
    switch (op % 16) {
      case 0: case 1: case 2: case 3:
        ws.Char(in.Character(cp));
        break;
      case 4: {
        static const USHORT keys[] = {VK_BACKSPACE, VK_DELETE, VK_NEWLINE, VK_TAB};
        const uint8_t b = in.Byte();
        ws.Key(keys[b & 3], b & 4 ? KC_SHIFT : 0);
        break;
      }
      case 5: case 6: {
        static const USHORT keys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN,
                                      VK_HOME, VK_END, VK_PAGEUP, VK_PAGEDOWN};
        const FuzzKey key = in.KeyWithShiftCtrl(keys);
        ws.Key(key.vk, key.flags);
        break;
      }
      case 7: {
        const LONG anchor = in.Position(), cursor = in.Position();
        Query(mle, MLM_SETSEL, anchor == 0xFFFF ? -1 : anchor, cursor == 0xFFFF ? -1 : cursor);
        break;
      }
      case 8: {
        static const ULONG msgs[] = {MLM_CUT, MLM_COPY, MLM_CLEAR, MLM_UNDO};
        Query(mle, msgs[in.Byte() & 3]);
        break;
      }
      case 9: {  // paste what the data says (or what was cut or copied)
        if (in.Byte() & 1) {
          const std::string clip = in.Text(64);
          if (!text::IsValidUtf8(clip)) only_valid = false;
          ws.SetClipboard(clip);
        }
        Query(mle, MLM_PASTE);
        break;
      }
      case 10: {  // text inserted by the program, as it is
        const std::string s = in.Text(64);
        if (cp == text::CodePage::kUtf8 && !text::IsValidUtf8(s)) only_valid = false;
        WinSendMsg(mle, MLM_INSERT, MPFROMP(s.c_str()), 0);
        break;
      }
      case 11:
        Query(mle, MLM_DELETE, in.Position(), in.Byte() % 8);
        break;
      case 12:
        ws.Key(VK_INSERT);
        break;
      case 13:
        Query(mle, MLM_SETWRAP, in.Byte() & 1);
        break;
      case 14: {
        const uint8_t b = in.Byte();
        Query(mle, MLM_SETTEXTLIMIT, b & 0x80 ? -1 : b * 4);
        break;
      }
      case 15:
        Query(mle, MLM_SETREADONLY, in.Byte() & 1);
        break;
    }

    const std::string text = TextOf(mle);
    const LONG length = Query(mle, MLM_QUERYTEXTLENGTH);
    FUZZ_CHECK(length >= 0 && static_cast<size_t>(length) == text.size());
    const LONG anchor = Query(mle, MLM_QUERYSEL, MLFQS_ANCHORSEL);
    const LONG cursor = Query(mle, MLM_QUERYSEL, MLFQS_CURSORSEL);
    FUZZ_CHECK(OnBoundary(cp, text, anchor) && OnBoundary(cp, text, cursor));
    const LONG lines = Query(mle, MLM_QUERYLINECOUNT);
    const LONG line = Query(mle, MLM_LINEFROMCHAR, cursor);
    FUZZ_CHECK(lines >= 1 && line >= 0 && line < lines);
    const LONG line_start = Query(mle, MLM_CHARFROMLINE, line);
    FUZZ_CHECK(line_start >= 0 && line_start <= cursor);
    const LONG first = Query(mle, MLM_QUERYFIRSTCHAR);
    FUZZ_CHECK(first >= 0 && first <= length);
    if (cp == text::CodePage::kUtf8 && only_valid) FUZZ_CHECK(text::IsValidUtf8(text));
  }
  WinDestroyWindow(mle);
  return 0;
}
