// Window words and text: the system's indexes, the class's bytes, bounds,
// and text that goes through the window-parameter messages.
#include <cstring>
#include <string>
#include <thread>

#include "support/pm_fixture.h"

namespace {

using WordsTest = PmTest;

// Values are written into a window through one call and read back through another, so that the
// different views of the same storage have to agree. Negative indexes reach the system's own
// words, such as style, id and queue; indexes from 0 up reach the bytes the class asked for, which
// are bounded by its size. Text is tested separately, because it travels as messages that a window
// procedure may answer itself, as OwnText does.
TEST_F(WordsTest, SystemWordsAndClassWords) {
  HWND frame = Frame();
  HWND w = Child(frame, 77, 0, 0, 1, 1, WS_VISIBLE | WS_TABSTOP | 0x0004);
  EXPECT_EQ(WinQueryWindowULong(w, QWL_STYLE), WS_VISIBLE | WS_TABSTOP | 0x0004);
  EXPECT_EQ(WinQueryWindowUShort(w, QWS_ID), 77);
  ASSERT_TRUE(WinSetWindowUShort(w, QWS_ID, 78));
  EXPECT_EQ(WinWindowFromID(frame, 78), w);
  ASSERT_TRUE(WinSetWindowULong(w, QWL_STYLE, WS_VISIBLE | WS_GROUP));
  EXPECT_EQ(WinQueryWindowULong(w, QWL_STYLE), WS_VISIBLE | WS_GROUP);
  // "Logged" has 8 bytes of words, zero at first.
  EXPECT_EQ(WinQueryWindowULong(w, 4), 0u);
  ASSERT_TRUE(WinSetWindowULong(w, 4, 0xDEADBEEF));
  EXPECT_EQ(WinQueryWindowULong(w, 4), 0xDEADBEEFu);
  // The halves are read in little-endian order: the low half 0xBEEF at 4 and the high half 0xDEAD
  // at 6.
  EXPECT_EQ(WinQueryWindowUShort(w, 4), 0xBEEF);
  EXPECT_EQ(WinQueryWindowUShort(w, 6), 0xDEAD);
  ASSERT_TRUE(WinSetWindowPtr(w, 0, &frame));
  EXPECT_EQ(WinQueryWindowPtr(w, 0), &frame);
  // Four bytes from index 6 would end at 10, past the 8 bytes the class has.
  EXPECT_FALSE(WinSetWindowULong(w, 6, 1));  // runs past the words
  EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_PARAMETER_OUT_OF_RANGE);
  EXPECT_FALSE(WinSetWindowUShort(w, -7, 1));
  EXPECT_EQ(WinQueryWindowULong(0x4242, QWL_STYLE), 0u);
  ASSERT_TRUE(WinSetWindowPtr(w, QWP_USER, &w));
  EXPECT_EQ(WinQueryWindowPtr(w, QWP_USER), &w);
  EXPECT_EQ(WinQueryWindowULong(w, QWL_HMQ), hmq);
}

// A pointer word read again answers what was written last, whether by this
// thread (through any of the word setters) or by another, and nothing once
// the window is gone.
TEST_F(WordsTest, PointerWordsReadAgainSeeEveryChange) {
  HWND frame = Frame();
  HWND w = Child(frame, 77);
  int a = 0, b = 0;
  ASSERT_TRUE(WinSetWindowPtr(w, 0, &a));
  EXPECT_EQ(WinQueryWindowPtr(w, 0), &a);
  // Asked twice on purpose: the second answer may come from a remembered value, which the write
  // from the other thread must then replace.
  EXPECT_EQ(WinQueryWindowPtr(w, 0), &a);
  std::thread other([&] { WinSetWindowPtr(w, 0, &b); });
  // Joining first puts the other thread's write before the read, so exactly one answer is right.
  other.join();
  EXPECT_EQ(WinQueryWindowPtr(w, 0), &b);
  // Clears the pointer by halves, 4 bytes each, through a different setter from the one that wrote
  // it.
  ASSERT_TRUE(WinSetWindowULong(w, 0, 0));
  ASSERT_TRUE(WinSetWindowULong(w, 4, 0));
  EXPECT_EQ(WinQueryWindowPtr(w, 0), nullptr);
  ASSERT_TRUE(WinSetWindowPtr(w, 0, &a));
  EXPECT_EQ(WinQueryWindowPtr(w, 0), &a);
  ASSERT_TRUE(WinDestroyWindow(w));
  EXPECT_EQ(WinQueryWindowPtr(w, 0), nullptr);
  EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_INVALID_HWND);
}

TEST_F(WordsTest, FocusSaveWordExistsForEveryWindow) {
  HWND frame = Frame();  // LoggedFrame: 32 bytes of words cover the focus-save word
  HWND client = Child(frame, FID_CLIENT);  // 8 bytes: kept beside the words
  HWND button = Child(client, 1);
  // Both windows must take the same index, whether or not their class bytes reach as far as this
  // word.
  ASSERT_TRUE(WinSetWindowULong(client, QWL_HWNDFOCUSSAVE, button));
  EXPECT_EQ(WinQueryWindowULong(client, QWL_HWNDFOCUSSAVE), button);
  ASSERT_TRUE(WinSetWindowULong(frame, QWL_HWNDFOCUSSAVE, button));
  EXPECT_EQ(WinQueryWindowULong(frame, QWL_HWNDFOCUSSAVE), button);
}

TEST_F(WordsTest, TextRoundTripsAndTruncates) {
  HWND w = Frame();
  ASSERT_TRUE(WinSetWindowText(w, "Quipsy - tags.txt"));
  EXPECT_EQ(WinQueryWindowTextLength(w), 17);
  char buffer[8];
  // The buffer size counts the terminating zero and the result does not: 8 bytes hold 7
  // characters, "Quipsy " with its blank.
  EXPECT_EQ(WinQueryWindowText(w, sizeof buffer, buffer), 7);
  EXPECT_STREQ(buffer, "Quipsy ");
  char big[64];
  EXPECT_EQ(WinQueryWindowText(w, sizeof big, big), 17);
  EXPECT_STREQ(big, "Quipsy - tags.txt");
  // A null text is accepted and leaves the window with an empty one.
  ASSERT_TRUE(WinSetWindowText(w, nullptr));
  EXPECT_EQ(WinQueryWindowTextLength(w), 0);
}

// A control that keeps its text itself, as a combo box answers with its
// entry field's text.
std::string ownText = "kept";
// Answers the text messages from ownText instead of the window's stored text and returns TRUE for
// handled. A WM_SETWINDOWPARAMS that does not carry text falls through to the default procedure.
MRESULT OwnText(HWND h, ULONG msg, MPARAM mp1, MPARAM mp2) {
  auto* wp = static_cast<PWNDPARAMS>(mp1);
  if (msg == WM_SETWINDOWPARAMS && (wp->fsStatus & WPM_TEXT)) {
    ownText.assign(wp->pszText, wp->cchText);
    return MRFROMLONG(TRUE);
  }
  if (msg == WM_QUERYWINDOWPARAMS) {
    if (wp->fsStatus & WPM_CCHTEXT) wp->cchText = static_cast<ULONG>(ownText.size());
    if (wp->fsStatus & WPM_TEXT) {
      // cchText comes in as the room including the terminator and goes out as the characters
      // copied. For the test's 32 bytes and "kept" that is min(31, 4) = 4.
      size_t n = std::min<size_t>(wp->cchText - 1, ownText.size());
      std::memcpy(wp->pszText, ownText.data(), n);
      wp->pszText[n] = '\0';
      wp->cchText = static_cast<ULONG>(n);
    }
    return MRFROMLONG(TRUE);
  }
  return WinDefWindowProc(h, msg, mp1, mp2);
}

TEST_F(WordsTest, TextGoesThroughTheWindowParameterMessages) {
  ASSERT_TRUE(WinRegisterClass(hab, "OwnText", OwnText, 0, 0));
  HWND frame = Frame();
  HWND w = WinCreateWindow(frame, "OwnText", "ignored", WS_VISIBLE, 0, 0, 5, 1, frame, HWND_TOP,
                           5, nullptr, nullptr);
  char buffer[32];
  // The answer is "kept", not the "ignored" given at creation, so the query reached the procedure,
  // and the creation text did not arrive there as a WM_SETWINDOWPARAMS.
  EXPECT_EQ(WinQueryWindowText(w, sizeof buffer, buffer), 4);
  EXPECT_STREQ(buffer, "kept");
  // Goes by the parent and the id 5, yet must end in the same message to the control.
  ASSERT_TRUE(WinSetDlgItemText(frame, 5, "changed"));
  EXPECT_EQ(ownText, "changed");
  EXPECT_EQ(WinQueryDlgItemTextLength(frame, 5), 7);
}

TEST_F(WordsTest, PredefinedClassNamesMeetTheirStringForm) {
  ASSERT_TRUE(WinRegisterClass(hab, WC_BUTTON, LoggingProc, 0, 0));
  HWND frame = Frame();
  // Registered as WC_BUTTON and created as "#3": both forms must lead to one class.
  HWND b = WinCreateWindow(frame, "#3", "", 0, 0, 0, 1, 1, frame, HWND_TOP, 1, nullptr, nullptr);
  ASSERT_NE(b, 0u);
  char name[16];
  EXPECT_EQ(WinQueryClassName(b, sizeof name, name), 2);
  EXPECT_STREQ(name, "#3");
  CLASSINFO info;
  ASSERT_TRUE(WinQueryClassInfo(hab, WC_BUTTON, &info));
  EXPECT_EQ(info.pfnWindowProc, LoggingProc);
}

}  // namespace
