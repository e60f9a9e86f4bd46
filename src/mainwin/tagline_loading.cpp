// Loading a tagline file into the combo list.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "core/tagline_reader.h"
#include "mainwin/frame1_window.h"
#include "platform/base/error_text.h"
#include "platform/pm/pm.h"
#include "text/code_page.h"

namespace {

// The combo list addresses items with 16-bit signed indexes.
constexpr long kMaxTaglines = 32767;

// Fills the combo list from the reader, each batch of taglines in one
// message straight from the reader's buffer. The list and the title change
// only once the file is known to open (at its first line, or at its end for
// a file without taglines), so a file that cannot be read leaves both as
// they were. What the reader hands over is in the list at once, so the list
// always holds every tagline read before what the user sees.
class ComboLoader : public TaglineSink {
 public:
  ComboLoader(Frame1_WINDOW& window, const char* fileName) : form(window), name(fileName) {}

  void Start() {
    if (started) return;
    started = true;
    form.filename(name);
    form.tagcombo.DeleteAll();
  }

  // At the end of the file: an empty file still replaces the list and the
  // title.
  void Finish() { Start(); }

  // The first batch asks the list to make room for the file's taglines.
  void ExpectBytes(uint64_t bytes) override {
    expectedBytes = static_cast<ULONG>(std::min<uint64_t>(bytes, UINT32_MAX));
  }

  ReadAnswer AppendTagline(const char* text, size_t length) override {
    static_assert(kDefaultMaxLineBytes <= UINT32_MAX);
    const auto length32 = static_cast<uint32_t>(length);
    return AppendTaglines(&text, &length32, 1) == 1 ? ReadAnswer::GoOn : ReadAnswer::Stop;
  }

  size_t AppendTaglines(const char* const* texts, const uint32_t* lengths, size_t count) override {
    Start();
    const size_t room = static_cast<size_t>(kMaxTaglines - appended);
    const size_t n = std::min(count, room);
    if (n > 0) {
      const ULONG taken = form.tagcombo.AppendItems(texts, lengths, static_cast<ULONG>(n), expectedBytes);
      expectedBytes = 0;
      appended += taken;
      if (taken < n) {
        SayNotLoaded(form.tagcombo.count() < kMaxTaglines);
        return taken;
      }
    }
    if (n < count) {
      // A box here would stop /AUTO; one line says what happened.
      std::fprintf(stderr, "quipsy: %s: only the first %ld taglines were loaded; the rest of the file was not\n",
                   name, kMaxTaglines);
      return n;
    }
    return count;
  }

  ReadAnswer LineTooLong(uint64_t line_number) override {
    Start();
    char message[4096];
    std::snprintf(message, sizeof message, "Line %llu in \"%s\" is too long.  Continue?",
                  static_cast<unsigned long long>(line_number), name);
    const ULONG answer = WinMessageBox(HWND_DESKTOP, form.Frame().handle(), message, "Too long", 1,
                                       MB_YESNO | MB_ERROR | MB_MOVEABLE);
    return answer == MBID_YES ? ReadAnswer::GoOn : ReadAnswer::Stop;
  }

  void LineHasNoEnd(uint64_t line_number) override {
    Start();
    char message[4096];
    std::snprintf(message, sizeof message, "Line %llu in \"%s\" has no end.",
                  static_cast<unsigned long long>(line_number), name);
    WinMessageBox(HWND_DESKTOP, form.Frame().handle(), message, "File error", 1,
                  MB_CANCEL | MB_ERROR | MB_MOVEABLE);
  }

 private:
  void SayNotLoaded(bool outOfMemory) {
    if (outOfMemory)
      std::fprintf(stderr, "quipsy: %s: not enough memory for more taglines; the rest of the file was not loaded\n",
                   name);
    else
      std::fprintf(stderr, "quipsy: %s: the tagline list is full; the rest of the file was not loaded\n", name);
  }

  Frame1_WINDOW& form;
  const char* name;
  long appended = 0;
  ULONG expectedBytes = 0;
  bool started = false;
};

}  // namespace

int Frame1_WINDOW::LoadTagsFromFile(const char* name) {
  ComboLoader loader(*this, name);
  const TaglineReadResult result = ReadTaglineFile(name, loader, text::RunCodePage());
  if (!result.opened) {
    char message[4096];
    std::snprintf(message, sizeof message, "%s \"%s\".", FileSystemErrorText(result.error), name);
    WinMessageBox(HWND_DESKTOP, Frame().handle(), message, "File error", 1,
                  MB_CANCEL | MB_ERROR | MB_MOVEABLE);
    return 0;
  }
  loader.Finish();
  return 1;
}
