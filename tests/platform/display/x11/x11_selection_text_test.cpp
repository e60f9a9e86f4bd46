// What a paste from another X client becomes, and what STRING requests get.
#include <gtest/gtest.h>

#include <string>

#include "internal/x11_selection_text.h"

namespace {

TEST(X11SelectionText, PastedTextIsUtf8UpToItsFirstNul) {
  using namespace std::string_literals;
  struct Case {
    std::string data;
    bool latin1;
    std::string text;
  };
  const Case cases[] = {
      {"caf\xE9 \xA4"s, true, "caf\xC3\xA9 \xC2\xA4"},
      {"caf\xC3\xA9"s, false, "caf\xC3\xA9"},
      {"before\0after"s, false, "before"},
      {"caf\xE9\0after"s, true, "caf\xC3\xA9"},
      {"\0"s, true, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(x11::PastedText(c.data, c.latin1), c.text);
}

TEST(X11SelectionText, Latin1LacksBecomeQuestionMarks) {
  EXPECT_EQ(x11::Utf8ToLatin1("Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x98\x80"),
            "Gr\xFC\xDF" "e ? ?");
  EXPECT_EQ(x11::Utf8ToLatin1("\xC3(\xFF"), "?(?");  // bytes that are not UTF-8
}

}  // namespace
