// Presentation parameters: where a query finds a value, colour indexes,
// and who hears of a change.
#include <cstring>

#include "support/pm_fixture.h"

namespace {

using PresParamsTest = PmTest;

// Returns the colour, or 0xFFFFFFFF if there is none or its length is not that of a ULONG. An RGB
// value leaves the top byte zero, so the two cannot be confused. The id that supplied the value
// goes to found.
ULONG QueryColor(HWND h, ULONG id1, ULONG id2, ULONG fs, ULONG* found) {
  ULONG value = 0xFFFFFFFF;
  ULONG n = WinQueryPresParam(h, id1, id2, found, sizeof value, &value, fs);
  return n == sizeof value ? value : 0xFFFFFFFF;
}

TEST_F(PresParamsTest, OwnedWindowsInheritUnlessAskedNotTo) {
  HWND frame = Frame();
  HWND client = Child(frame, FID_CLIENT);
  HWND button = Child(client, 1);
  LONG blue = 0x000000FF;
  ASSERT_TRUE(WinSetPresParam(frame, PP_BACKGROUNDCOLOR, sizeof blue, &blue));
  ULONG found = 0;
  // Neither the button nor the client has a colour of its own, so the search goes up two owners to
  // the frame.
  EXPECT_EQ(QueryColor(button, PP_BACKGROUNDCOLOR, 0, 0, &found), 0xFFu);
  EXPECT_EQ(found, PP_BACKGROUNDCOLOR);
  EXPECT_EQ(QueryColor(button, PP_BACKGROUNDCOLOR, 0, QPF_NOINHERIT, &found), 0xFFFFFFFFu);
  // A query that finds nothing sets found to 0 and does not leave the id of the query before.
  EXPECT_EQ(found, 0u);
  LONG red = 0x00FF0000;
  ASSERT_TRUE(WinSetPresParam(client, PP_BACKGROUNDCOLOR, sizeof red, &red));
  EXPECT_EQ(QueryColor(button, PP_BACKGROUNDCOLOR, 0, 0, &found), 0xFF0000u);  // the nearest
  ASSERT_TRUE(WinRemovePresParam(client, PP_BACKGROUNDCOLOR));
  // The client has no value of its own left to remove, although it still inherits the frame's.
  // Inherited values do not count here, and the button sees blue again.
  EXPECT_FALSE(WinRemovePresParam(client, PP_BACKGROUNDCOLOR));
  EXPECT_EQ(QueryColor(button, PP_BACKGROUNDCOLOR, 0, 0, &found), 0xFFu);
}

TEST_F(PresParamsTest, IndexParametersComeBackAsRgbWhenAsked) {
  HWND w = Frame();
  LONG index = SYSCLR_DIALOGBACKGROUND;
  ASSERT_TRUE(WinSetPresParam(w, PP_BACKGROUNDCOLORINDEX, sizeof index, &index));
  ULONG found = 0;
  // As the form client asks: the colour, or the index turned into a colour.
  ULONG rgb = QueryColor(w, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX,
                         QPF_ID2COLORINDEX | QPF_PURERGBCOLOR, &found);
  // The first id is not set on the window, so the second one answers, and found tells which it
  // was.
  EXPECT_EQ(found, PP_BACKGROUNDCOLORINDEX);
  EXPECT_EQ(static_cast<LONG>(rgb), WinQuerySysColor(HWND_DESKTOP, SYSCLR_DIALOGBACKGROUND, 0));
  // Without a conversion flag the index itself comes back and not the colour it stands for.
  EXPECT_EQ(static_cast<LONG>(QueryColor(w, PP_BACKGROUNDCOLORINDEX, 0, 0, &found)), index);
  LONG clr = CLR_RED;
  ASSERT_TRUE(WinSetPresParam(w, PP_FOREGROUNDCOLORINDEX, sizeof clr, &clr));
  // Here the index is the first id, so the flag for the first id is the one that turns CLR_RED
  // into RGB.
  EXPECT_EQ(QueryColor(w, PP_FOREGROUNDCOLORINDEX, 0, QPF_ID1COLORINDEX, &found), 0xFF0000u);
  EXPECT_EQ(WinQueryPresParam(w, PP_FONTNAMESIZE, 0, &found, 0, nullptr, 0x100), 0u);  // bad flag
}

TEST_F(PresParamsTest, StringsAreReturnedUpToTheBuffer) {
  HWND w = Frame();
  const char* font = "10.System Monospaced";
  ASSERT_TRUE(WinSetPresParam(w, PP_FONTNAMESIZE, std::strlen(font) + 1,
                              const_cast<char*>(font)));
  char buffer[64];
  ULONG found;
  // The name has 20 characters; the terminator was stored with it and is counted, which makes 21.
  EXPECT_EQ(WinQueryPresParam(w, PP_FONTNAMESIZE, 0, &found, sizeof buffer, buffer, 0), 21u);
  EXPECT_STREQ(buffer, font);
  // The result is the number of bytes copied, not the full length, so a result equal to the buffer
  // size may mean that the value was cut.
  EXPECT_EQ(WinQueryPresParam(w, PP_FONTNAMESIZE, 0, &found, 3, buffer, 0), 3u);
}

TEST_F(PresParamsTest, ChangesAreAnnouncedToTheWindowAndItsHeirs) {
  HWND frame = Frame();
  HWND client = Child(frame, FID_CLIENT);
  HWND a = Child(client, 1), b = Child(client, 2);
  LONG own = 1;
  // Set before Watch starts the log, so that the announcement of this change does not show up in
  // it.
  ASSERT_TRUE(WinSetPresParam(b, PP_BACKGROUNDCOLOR, sizeof own, &own));
  Watch({WM_PRESPARAMCHANGED});
  LONG value = 0x123456;
  ASSERT_TRUE(WinSetPresParam(client, PP_BACKGROUNDCOLOR, sizeof value, &value));
  // b keeps its own value, so it hears nothing.
  const ExpectedMessage announced[] = {
      {client, WM_PRESPARAMCHANGED, kExact, PP_BACKGROUNDCOLOR, 0},
      {a, WM_PRESPARAMCHANGED, kExact, PP_BACKGROUNDCOLOR, 0},
  };
  // The changed window hears first, then the heir without a value of its own. The frame above them
  // is not told.
  ExpectSequence(Log(), announced, "presentation parameter change");
}

TEST_F(PresParamsTest, CreationTakesPresentationParameters) {
  // cb, then records of id, cb, value.
  struct {
    // Counts the bytes after itself: 8 + 4 for the first record's header and colour, 8 + 8 for the
    // second's header and text, 28 in all. The members leave no gaps, so the structure matches the
    // packed records.
    ULONG cb;
    ULONG id1, cb1;
    LONG v1;
    ULONG id2, cb2;
    char v2[8];
  } block{8 + 4 + 8 + 8, PP_FOREGROUNDCOLOR, 4, 0x00ABCDEF, PP_FONTNAMESIZE, 8, "8.Helv"};
  HWND w = WinCreateWindow(HWND_DESKTOP, "Logged", "", 0, 0, 0, 1, 1, 0, HWND_TOP, 1, nullptr,
                           &block);
  ULONG found;
  EXPECT_EQ(QueryColor(w, PP_FOREGROUNDCOLOR, 0, 0, &found), 0xABCDEFu);
  char font[16];
  // The result is the stored length of 8, not the 7 bytes that "8.Helv" takes with its terminator.
  EXPECT_EQ(WinQueryPresParam(w, PP_FONTNAMESIZE, 0, &found, sizeof font, font, 0), 8u);
  EXPECT_STREQ(font, "8.Helv");
}

}  // namespace
