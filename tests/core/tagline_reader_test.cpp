#include "core/tagline_reader.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "text/cp850.h"
#include "text/utf8.h"

namespace {

using Lines = std::vector<std::string>;

// Keeps the taglines and answers from a script.
class RecordingSink : public TaglineSink {
 public:
  ReadAnswer AppendTagline(const char* text, size_t length) override {
    EXPECT_GT(length, 0u);
    EXPECT_EQ(text[length], '\0');
    taglines.emplace_back(text, length);
    return taglines.size() == stopAfter ? ReadAnswer::Stop : ReadAnswer::GoOn;
  }
  ReadAnswer LineTooLong(uint64_t line_number) override {
    tooLong.push_back(line_number);
    return tooLongAnswer;
  }
  void LineHasNoEnd(uint64_t line_number) override { noEnd.push_back(line_number); }
  Lines taglines;
  std::vector<uint64_t> tooLong;
  std::vector<uint64_t> noEnd;
  size_t stopAfter = 0;
  ReadAnswer tooLongAnswer = ReadAnswer::GoOn;
};

class TaglineReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tagline_reader_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    for (const std::string& f : files) unlink(f.c_str());
    rmdir(dir.c_str());
  }
  std::string Write(const std::string& contents) {
    std::string name = dir + "/tags" + std::to_string(files.size()) + ".txt";
    FILE* f = std::fopen(name.c_str(), "wb");
    EXPECT_NE(f, nullptr);
    std::fwrite(contents.data(), 1, contents.size(), f);
    std::fclose(f);
    files.push_back(name);
    return name;
  }
  std::string dir;
  std::vector<std::string> files;
};

std::string Bytes(size_t n, unsigned seed) {
  std::string s(n, 'x');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('!' + (i * 7 + seed) % 90);
  return s;
}

// Chunk sizes that put every chunk boundary, and so every CR LF split, in
// the way of the line assembly; the default takes the unsplit path.
const size_t kChunkSizes[] = {1, 2, 3, 7, 4095, kDefaultReadChunkBytes};

TEST_F(TaglineReaderTest, FileContentsGiveTaglines) {
  using std::string_literals::operator""s;
  const std::string l4095 = Bytes(4095, 1), l4096 = Bytes(4096, 2), l10000 = Bytes(10000, 3);
  struct Case {
    std::string contents;
    Lines taglines;
    uint64_t lines;
  } cases[] = {
      {"", {}, 0},
      {"\n\n\r\n\n", {}, 4},
      {"one\ntwo\nthree", {"one", "two", "three"}, 3},
      {"one\ntwo\n", {"one", "two"}, 2},
      {"one\r\ntwo\r\n\r\nthree\r\n", {"one", "two", "three"}, 4},
      {"one\rtwo\rthree\r", {"one\rtwo\rthree\r"}, 1},
      {"a\r\r\n\r", {"a\r", "\r"}, 2},
      {"\r\n\r", {"\r"}, 2},
      {"  \t \n\t\n", {"  \t ", "\t"}, 2},
      {" lead and trail \t\n", {" lead and trail \t"}, 1},
      {"\0\nafter\n"s, {"after"}, 2},
      {"\0\r\n\0"s, {}, 2},
      {"ab\0cd\nef\0"s, {"ab", "ef"}, 2},
      {"ab\r\0\r\n"s, {"ab\r"}, 1},
      {"\x1a\n\x1a"s, {"\x1a", "\x1a"}, 2},
      {"caf\x82 \xff\x80\n", {"caf\x82 \xff\x80"}, 1},
      {l4095 + "\n" + l4096 + "\n" + l10000 + "\n", {l4095, l4096, l10000}, 3},
      {l4095 + "\r\n" + l4096 + "\r\n" + l10000, {l4095, l4096, l10000}, 3},
      {l10000 + "\0"s + l4096 + "\nend", {l10000, "end"}, 2},
  };
  for (const Case& c : cases) {
    std::string name = Write(c.contents);
    for (size_t chunk : kChunkSizes) {
      SCOPED_TRACE(testing::Message() << "contents [" << c.contents.substr(0, 40) << "] chunk " << chunk);
      RecordingSink sink;
      TaglineReadResult r = ReadTaglineFile(name.c_str(), sink, text::CodePage::kCp850, {kDefaultMaxLineBytes, chunk});
      EXPECT_TRUE(r.opened);
      EXPECT_EQ(r.lines, c.lines);
      EXPECT_EQ(sink.taglines, c.taglines);
      EXPECT_TRUE(sink.tooLong.empty());
    }
  }
}

// In UTF-8 a valid line is kept, any other is code page 850 made UTF-8, and
// a byte-order mark at the start is skipped; in 850 every byte stays.
TEST_F(TaglineReaderTest, Utf8KeepsValidLinesAndConvertsCodePage850Lines) {
  const std::string grusse_utf8 = "Gr\xC3\xBC\xC3\x9F" "e";
  const std::string grusse_850 = "Gr\x81\xE1" "e";
  struct Case {
    std::string contents;
    Lines utf8;
    Lines cp850;
  } cases[] = {
      {grusse_utf8 + "\n", {grusse_utf8}, {grusse_utf8}},
      {grusse_850 + "\r\n", {grusse_utf8}, {grusse_850}},
      // Each line on its own: a file may mix both.
      {grusse_850 + "\n\xE4\xB8\x96\n" + grusse_utf8, {grusse_utf8, "\xE4\xB8\x96", grusse_utf8},
       {grusse_850, "\xE4\xB8\x96", grusse_utf8}},
      // A cut sequence is not UTF-8: 0xE4 0xB8 are two characters of 850.
      {"\xE4\xB8\n", {"\xC3\xB5\xC2\xA9"}, {"\xE4\xB8"}},
      {"\xEF\xBB\xBFone\ntwo", {"one", "two"}, {"\xEF\xBB\xBFone", "two"}},
      {"\xEF\xBB\xBF\nx", {"x"}, {"\xEF\xBB\xBF", "x"}},
      {"a\n\xEF\xBB\xBF" "b", {"a", "\xEF\xBB\xBF" "b"}, {"a", "\xEF\xBB\xBF" "b"}},
  };
  for (const Case& c : cases) {
    std::string name = Write(c.contents);
    for (size_t chunk : kChunkSizes) {
      SCOPED_TRACE(testing::Message() << "contents [" << c.contents << "] chunk " << chunk);
      RecordingSink utf8;
      ReadTaglineFile(name.c_str(), utf8, text::CodePage::kUtf8, {kDefaultMaxLineBytes, chunk});
      EXPECT_EQ(utf8.taglines, c.utf8);
      RecordingSink cp850;
      ReadTaglineFile(name.c_str(), cp850, text::CodePage::kCp850, {kDefaultMaxLineBytes, chunk});
      EXPECT_EQ(cp850.taglines, c.cp850);
    }
  }
}

// The line bound counts the bytes after conversion: 0xB0 becomes three.
TEST_F(TaglineReaderTest, ConvertedLinesMustFitTheBound) {
  std::string name = Write("\xB0\xB0\n\xB0\xB0\xB0\nok\n");
  for (size_t chunk : kChunkSizes) {
    SCOPED_TRACE(testing::Message() << "chunk " << chunk);
    RecordingSink sink;
    TaglineReadResult r = ReadTaglineFile(name.c_str(), sink, text::CodePage::kUtf8, {8, chunk});
    EXPECT_EQ(sink.taglines, (Lines{"\xE2\x96\x91\xE2\x96\x91", "ok"}));
    EXPECT_EQ(sink.tooLong, (std::vector<uint64_t>{2}));
    EXPECT_EQ(r.lines, 3u);
  }
}

TEST_F(TaglineReaderTest, LineLongerThanAChunkIsOneTagline) {
  const std::string big = Bytes(300000, 4);
  std::string name = Write("x\n" + big + "\r\ny");
  RecordingSink sink;
  TaglineReadResult r = ReadTaglineFile(name.c_str(), sink, text::CodePage::kCp850);
  EXPECT_TRUE(r.opened);
  EXPECT_EQ(sink.taglines, (Lines{"x", big, "y"}));
}

// Text-mode reading against a straightforward model: CR LF -> LF, split at
// LF, cut at NUL, drop empty lines; in UTF-8 drop a byte-order mark at the
// start and take a line that is not UTF-8 as code page 850. Runs of plain
// ASCII long enough to fill whole chunks, among NULs and bytes past 0x7F,
// give chunks of every kind.
TEST_F(TaglineReaderTest, RandomFilesMatchTextModeModel) {
  std::mt19937 rng(12345);
  using std::string_literals::operator""s;
  const std::string pieces[] = {"a", "b", " ", "\r", "\n", "\0"s, "\x8f", "\xC3\xBC", "\xEF\xBB\xBF",
                                "plain ascii text, long enough to fill a chunk"};
  for (text::CodePage code_page : {text::CodePage::kCp850, text::CodePage::kUtf8}) {
    for (int round = 0; round < 300; ++round) {
      std::string contents;
      size_t n = rng() % 60;
      for (size_t i = 0; i < n; ++i) contents += pieces[rng() % std::size(pieces)];
      std::string text;
      for (size_t i = 0; i < contents.size(); ++i)
        if (!(contents[i] == '\r' && i + 1 < contents.size() && contents[i + 1] == '\n')) text += contents[i];
      Lines expected;
      uint64_t lines = 0;
      for (size_t start = 0; start < text.size();) {
        size_t lf = text.find('\n', start);
        if (lf == std::string::npos) lf = text.size();
        std::string line = text.substr(start, lf - start);
        line = line.substr(0, line.find('\0'));
        if (code_page == text::CodePage::kUtf8) {
          if (lines == 0 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
          if (!text::IsValidUtf8(line)) {
            std::string converted;
            for (char c : line) text::AppendUtf8(converted, text::Cp850ToUnicode(static_cast<uint8_t>(c)));
            line = converted;
          }
        }
        if (!line.empty()) expected.push_back(line);
        ++lines;
        start = lf + 1;
      }
      std::string name = Write(contents);
      for (size_t chunk : {size_t{1}, size_t{2}, size_t{5}, size_t{16}, size_t{47}, size_t{64}, size_t{100}, kDefaultReadChunkBytes}) {
        RecordingSink sink;
        TaglineReadResult r = ReadTaglineFile(name.c_str(), sink, code_page, {kDefaultMaxLineBytes, chunk});
        ASSERT_EQ(sink.taglines, expected) << "round " << round << " chunk " << chunk;
        ASSERT_EQ(r.lines, lines);
      }
    }
  }
}

// A short last read leaves the bytes of the read before it in the buffer
// (here NUL-only lines and line feeds); none of them is taken for the file's.
TEST_F(TaglineReaderTest, BytesLeftFromAnEarlierReadAreNotRead) {
  using std::string_literals::operator""s;
  std::string contents;
  for (int i = 0; i < 50; ++i) contents += "\0\n"s;
  for (size_t tail : {1, 20, 63, 64, 65}) {
    std::string name = Write(contents + std::string(tail, 'y'));
    for (text::CodePage code_page : {text::CodePage::kCp850, text::CodePage::kUtf8}) {
      RecordingSink sink;
      TaglineReadResult r = ReadTaglineFile(name.c_str(), sink, code_page, {kDefaultMaxLineBytes, 100});
      EXPECT_EQ(sink.taglines, Lines{std::string(tail, 'y')}) << "tail " << tail;
      EXPECT_EQ(r.lines, 51u);
    }
  }
}

TEST_F(TaglineReaderTest, LineTooLongGoesOnOrStops) {
  // The bound counts the text and its NUL: 7 bytes of text fit in 8. The
  // bytes after a NUL count too.
  using std::string_literals::operator""s;
  const std::string contents = "short\n\n0123456789\n1234567\r\n12345678\nabc\0defghijklmn\n\nlast line too long"s;
  struct Case {
    ReadAnswer answer;
    Lines taglines;
    std::vector<uint64_t> tooLong;
    uint64_t lines;
  } cases[] = {
      {ReadAnswer::GoOn, {"short", "1234567"}, {3, 5, 6, 8}, 8},
      {ReadAnswer::Stop, {"short"}, {3}, 2},
  };
  std::string name = Write(contents);
  for (const Case& c : cases) {
    for (size_t chunk : kChunkSizes) {
      SCOPED_TRACE(testing::Message() << "answer " << (c.answer == ReadAnswer::GoOn) << " chunk " << chunk);
      RecordingSink sink;
      sink.tooLongAnswer = c.answer;
      TaglineReadResult r = ReadTaglineFile(name.c_str(), sink, text::CodePage::kCp850, {8, chunk});
      EXPECT_TRUE(r.opened);
      EXPECT_EQ(sink.taglines, c.taglines);
      EXPECT_EQ(sink.tooLong, c.tooLong);
      EXPECT_EQ(r.lines, c.lines);
    }
  }
}

TEST_F(TaglineReaderTest, DroppedLineIsSkippedUpToTheSkipBound) {
  // Line bound 8, skip bound 20: a line of up to 20 bytes is dropped and
  // reading goes on; a longer one has no end and reading stops there.
  using std::string_literals::operator""s;
  struct Case {
    std::string contents;
    Lines taglines;
    std::vector<uint64_t> tooLong, noEnd;
    uint64_t lines;
  } cases[] = {
      {"ok\n" + std::string(20, 'x') + "\nafter", {"ok", "after"}, {2}, {}, 3},
      {"ok\n" + std::string(21, 'x') + "\nafter", {"ok"}, {2}, {2}, 1},
      {"ok\n" + std::string(19, 'x') + "\r\r\nafter", {"ok", "after"}, {2}, {}, 3},
      {"ok\n" + std::string(20, 'x') + "\r\r\nafter", {"ok"}, {2}, {2}, 1},
      {"ok\n\0" + std::string(300, '\0'), {"ok"}, {2}, {2}, 1},
      {"\0\0\0\0\0\0\0\0\nok"s, {"ok"}, {1}, {}, 2},
      {"\0\0\0\0\0\0\0\nok"s, {"ok"}, {}, {}, 2},
  };
  for (const Case& c : cases) {
    std::string name = Write(c.contents);
    for (size_t chunk : kChunkSizes) {
      SCOPED_TRACE(testing::Message() << "case " << (&c - cases) << " chunk " << chunk);
      RecordingSink sink;
      TaglineReadResult r = ReadTaglineFile(name.c_str(), sink, text::CodePage::kCp850, {8, chunk, 20});
      EXPECT_EQ(sink.taglines, c.taglines);
      EXPECT_EQ(sink.tooLong, c.tooLong);
      EXPECT_EQ(sink.noEnd, c.noEnd);
      EXPECT_EQ(r.lines, c.lines);
    }
  }
}

TEST_F(TaglineReaderTest, EndlessInputEndsAtTheDefaultBounds) {
  // No LF ever, NUL bytes only: too long at 64 MiB, no end at 1 GiB.
  RecordingSink sink;
  TaglineReadResult r = ReadTaglineFile("/dev/zero", sink, text::CodePage::kCp850);
  EXPECT_TRUE(r.opened);
  EXPECT_EQ(sink.tooLong, std::vector<uint64_t>{1});
  EXPECT_EQ(sink.noEnd, std::vector<uint64_t>{1});
  EXPECT_TRUE(sink.taglines.empty());
}

TEST_F(TaglineReaderTest, LongLineGrowsBufferUpToBound) {
  // A line needing the whole bound fits; one byte more does not.
  const std::string fits = Bytes(99999, 5), over = Bytes(100000, 6);
  std::string name = Write(over + "\n" + fits + "\r\n" + over);
  for (size_t chunk : {size_t{4095}, kDefaultReadChunkBytes}) {
    RecordingSink sink;
    TaglineReadResult r = ReadTaglineFile(name.c_str(), sink, text::CodePage::kCp850, {100000, chunk});
    EXPECT_EQ(sink.taglines, Lines{fits});
    EXPECT_EQ(sink.tooLong, (std::vector<uint64_t>{1, 3}));
    EXPECT_EQ(r.lines, 3u);
  }
}

TEST_F(TaglineReaderTest, SinkCanStopReading) {
  std::string name = Write("a\n\nb\nc\nd\n");
  for (size_t chunk : {size_t{1}, kDefaultReadChunkBytes}) {
    RecordingSink sink;
    sink.stopAfter = 2;
    TaglineReadResult r = ReadTaglineFile(name.c_str(), sink, text::CodePage::kCp850, {kDefaultMaxLineBytes, chunk});
    EXPECT_TRUE(r.opened);
    EXPECT_EQ(sink.taglines, (Lines{"a", "b"}));
    EXPECT_EQ(r.lines, 3u);
  }
}

// A sink that takes many taglines to a call still gets everything in file
// order: a line too long only after the taglines before it, a converted line
// in its place; a stop in the middle of many ends reading at that tagline.
TEST_F(TaglineReaderTest, ManyToACallKeepsFileOrderAndStops) {
  struct Event {
    std::string text;  // a tagline, or "too long N"
    uint64_t line;
    bool operator==(const Event&) const = default;
  };
  class BatchSink : public TaglineSink {
   public:
    ReadAnswer AppendTagline(const char* text, size_t length) override {
      const uint32_t length32 = static_cast<uint32_t>(length);
      return AppendTaglines(&text, &length32, 1) == 1 ? ReadAnswer::GoOn : ReadAnswer::Stop;
    }
    size_t AppendTaglines(const char* const* texts, const uint32_t* lengths, size_t count) override {
      for (size_t i = 0; i < count; ++i) {
        EXPECT_EQ(texts[i][lengths[i]], '\0');
        events.push_back({std::string(texts[i], lengths[i]), 0});
        if (++taglines == stopAt) return i;
      }
      return count;
    }
    ReadAnswer LineTooLong(uint64_t line_number) override {
      events.push_back({"too long", line_number});
      return ReadAnswer::GoOn;
    }
    std::vector<Event> events;
    size_t taglines = 0, stopAt = 0;
  };
  std::string contents;
  std::vector<Event> expected;
  std::vector<uint64_t> line_of_tagline;
  Lines taglines;
  auto add = [&](const std::string& line, const std::string& end, const std::string& tagline) {
    contents += line + end;
    const uint64_t number = std::count(contents.begin(), contents.end(), '\n');
    if (tagline.empty()) {
      expected.push_back({"too long", number});
    } else {
      expected.push_back({tagline, 0});
      taglines.push_back(tagline);
      line_of_tagline.push_back(number);
    }
  };
  for (int i = 1; i <= 1000; ++i) add("t" + std::to_string(i), "\n", "t" + std::to_string(i));
  add(std::string(20, 'x'), "\n", "");
  for (int i = 1; i <= 10; ++i) add("u" + std::to_string(i), "\r\n", "u" + std::to_string(i));
  add("\x81", "\n", "\xC3\xBC");
  for (int i = 1; i <= 600; ++i) add("v" + std::to_string(i), "\n", "v" + std::to_string(i));
  const std::string name = Write(contents);
  for (size_t chunk : {size_t{7}, size_t{4095}, kDefaultReadChunkBytes}) {
    SCOPED_TRACE(testing::Message() << "chunk " << chunk);
    BatchSink all;
    TaglineReadResult r = ReadTaglineFile(name.c_str(), all, text::CodePage::kUtf8, {16, chunk});
    EXPECT_EQ(all.events, expected);
    EXPECT_EQ(r.lines, line_of_tagline.back());
    for (size_t stop_at : {size_t{1}, size_t{700}, size_t{1011}, size_t{1200}}) {
      BatchSink some;
      some.stopAt = stop_at;
      r = ReadTaglineFile(name.c_str(), some, text::CodePage::kUtf8, {16, chunk});
      ASSERT_EQ(some.taglines, stop_at);
      EXPECT_EQ(some.events.back().text, taglines[stop_at - 1]);
      EXPECT_EQ(r.lines, line_of_tagline[stop_at - 1]) << "stop at " << stop_at;
    }
  }
}

// Many short ASCII lines round a small bound, with CR LF or LF, empty and
// CR-only lines among them, as the reader meets them in whole chunks and
// split ones: the taglines and the too-long line numbers come in file order,
// and a stop at any tagline ends reading at its line.
TEST_F(TaglineReaderTest, LinesRoundTheBoundKeepFileOrder) {
  constexpr size_t kBound = 8;  // 7 bytes of text fit
  class EventSink : public TaglineSink {
   public:
    ReadAnswer AppendTagline(const char* text, size_t length) override {
      EXPECT_EQ(text[length], '\0');
      events.emplace_back(text, length);
      return ++taglines == stopAt ? ReadAnswer::Stop : ReadAnswer::GoOn;
    }
    ReadAnswer LineTooLong(uint64_t line_number) override {
      events.push_back("too long " + std::to_string(line_number));
      return ReadAnswer::GoOn;
    }
    Lines events;
    size_t taglines = 0, stopAt = 0;
  };
  std::mt19937 rng(4711);
  for (int round = 0; round < 12; ++round) {
    std::string contents;
    Lines expected;
    std::vector<uint64_t> line_of_tagline;
    const size_t count = 200 + rng() % 1400;
    for (uint64_t line = 1; line <= count; ++line) {
      const size_t length = rng() % 4 == 0 ? rng() % 3 : kBound - 3 + rng() % 5;  // 5 .. 9, or 0 .. 2
      std::string text(length, static_cast<char>('a' + line % 26));
      // A lone CR is a byte of the text (not the last: before the LF it
      // would end the line).
      if (length > 1 && rng() % 8 == 0) text[rng() % (length - 1)] = '\r';
      contents += text + (rng() % 3 == 0 ? "\r\n" : "\n");
      if (text.size() >= kBound) {
        expected.push_back("too long " + std::to_string(line));
      } else if (!text.empty()) {
        expected.push_back(text);
        line_of_tagline.push_back(line);
      }
    }
    const std::string name = Write(contents);
    for (size_t chunk : {size_t{7}, size_t{64}, size_t{100}, size_t{4095}, kDefaultReadChunkBytes}) {
      SCOPED_TRACE(testing::Message() << "round " << round << " chunk " << chunk);
      EventSink all;
      TaglineReadResult r = ReadTaglineFile(name.c_str(), all, text::CodePage::kCp850, {kBound, chunk});
      ASSERT_EQ(all.events, expected);
      EXPECT_EQ(r.lines, count);
      const size_t stop_at = 1 + rng() % line_of_tagline.size();
      EventSink some;
      some.stopAt = stop_at;
      r = ReadTaglineFile(name.c_str(), some, text::CodePage::kUtf8, {kBound, chunk});
      EXPECT_EQ(some.taglines, stop_at);
      EXPECT_EQ(r.lines, line_of_tagline[stop_at - 1]) << "stop at " << stop_at;
    }
  }
}

// A regular file's size is said before anything else; a file of nothing
// and a device, whose size says nothing, are read without it.
TEST_F(TaglineReaderTest, RegularFileSaysItsSizeFirst) {
  class SizeSink : public RecordingSink {
   public:
    void ExpectBytes(uint64_t bytes) override {
      EXPECT_TRUE(taglines.empty() && tooLong.empty()) << "said after a tagline";
      expected.push_back(bytes);
    }
    std::vector<uint64_t> expected;
  };
  struct Case {
    std::string name;
    std::vector<uint64_t> expected;
    Lines taglines;
  } const cases[] = {
      {Write("one\r\n\ntwo"), {9}, {"one", "two"}},
      {Write(""), {}, {}},
      {"/dev/null", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SizeSink sink;
    EXPECT_TRUE(ReadTaglineFile(c.name.c_str(), sink, text::CodePage::kCp850).opened);
    EXPECT_EQ(sink.expected, c.expected);
    EXPECT_EQ(sink.taglines, c.taglines);
  }
}

TEST_F(TaglineReaderTest, FilesThatDoNotOpen) {
  RecordingSink sink;
  std::string missing = dir + "/missing.txt";
  TaglineReadResult r = ReadTaglineFile(missing.c_str(), sink, text::CodePage::kCp850);
  EXPECT_FALSE(r.opened);
  EXPECT_EQ(r.error, ENOENT);
  struct stat st;
  EXPECT_NE(stat(missing.c_str(), &st), 0) << "reading must never create the file";

  r = ReadTaglineFile(dir.c_str(), sink, text::CodePage::kCp850);
  EXPECT_FALSE(r.opened);
  EXPECT_EQ(r.error, EISDIR);
  EXPECT_TRUE(sink.taglines.empty());
}

}  // namespace
