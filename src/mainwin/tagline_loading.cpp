// Loading a tagline file into the combo list.
#include <cstdio>

#include "core/tagline_reader.h"
#include "mainwin/frame1_window.h"
#include "platform/base/error_text.h"
#include "platform/pm/pm.h"
#include "text/code_page.h"

namespace {

// The combo list addresses items with 16-bit signed indexes.
constexpr long kMaxTaglines = 32767;

// Fills the combo list from the reader. The list and the title change only
// once the file is known to open (at its first line, or at its end for a
// file without taglines), so a file that cannot be read leaves both as
// they were.
class ComboLoader : public TaglineSink {
 public:
  ComboLoader(Frame1_WINDOW& form, const char* name) : form_(form), name_(name) {}

  void Start() {
    if (started_) return;
    started_ = true;
    form_.filename(name_);
    form_.tagcombo.DeleteAll();
  }

  ReadAnswer AppendTagline(const char* text, size_t) override {
    Start();
    if (appended_ == kMaxTaglines) {
      // A box here would stop /AUTO; one line says what happened.
      std::fprintf(stderr, "quipsy: %s: only the first %ld taglines were loaded; the rest of the file was not\n",
                   name_, kMaxTaglines);
      return ReadAnswer::Stop;
    }
    const SHORT appended = form_.tagcombo.AppendItem(text);
    if (appended == LIT_MEMERROR) {
      std::fprintf(stderr, "quipsy: %s: not enough memory for more taglines; the rest of the file was not loaded\n",
                   name_);
      return ReadAnswer::Stop;
    }
    if (appended < 0) {
      std::fprintf(stderr, "quipsy: %s: the tagline list is full; the rest of the file was not loaded\n", name_);
      return ReadAnswer::Stop;
    }
    ++appended_;
    return ReadAnswer::GoOn;
  }

  ReadAnswer LineTooLong(uint64_t line_number) override {
    Start();
    char message[4096];
    std::snprintf(message, sizeof message, "Line %llu in \"%s\" is too long.  Continue?",
                  static_cast<unsigned long long>(line_number), name_);
    const ULONG answer = WinMessageBox(HWND_DESKTOP, form_.Frame().handle(), message, "Too long", 1,
                                       MB_YESNO | MB_ERROR | MB_MOVEABLE);
    return answer == MBID_YES ? ReadAnswer::GoOn : ReadAnswer::Stop;
  }

  void LineHasNoEnd(uint64_t line_number) override {
    Start();
    char message[4096];
    std::snprintf(message, sizeof message, "Line %llu in \"%s\" has no end.",
                  static_cast<unsigned long long>(line_number), name_);
    WinMessageBox(HWND_DESKTOP, form_.Frame().handle(), message, "File error", 1,
                  MB_CANCEL | MB_ERROR | MB_MOVEABLE);
  }

 private:
  Frame1_WINDOW& form_;
  const char* name_;
  long appended_ = 0;
  bool started_ = false;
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
  loader.Start();  // an empty file still replaces the list and the title
  return 1;
}
