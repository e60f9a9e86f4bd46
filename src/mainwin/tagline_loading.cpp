// Loading a tagline file into the combo list.
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "core/tagline_reader.h"
#include "mainwin/frame1_window.h"
#include "platform/base/error_text.h"
#include "platform/pm/pm.h"
#include "text/code_page.h"

namespace {

// The combo list addresses items with 16-bit signed indexes.
constexpr long kMaxTaglines = 32767;

// Taglines travel to the list many to a message. A batch holds copies (the
// reader's text lasts only for its call); a tagline too big for an empty
// batch goes alone.
constexpr ULONG kBatchItems = 256;
constexpr size_t kBatchBytes = 16 * 1024;

// Fills the combo list from the reader. The list and the title change only
// once the file is known to open (at its first line, or at its end for a
// file without taglines), so a file that cannot be read leaves both as
// they were. The batch is sent before any message box and at the end, so
// the list always holds every tagline read before what the user sees.
class ComboLoader : public TaglineSink {
 public:
  ComboLoader(Frame1_WINDOW& form, const char* name)
      : form_(form), name_(name), batchText_(new (std::nothrow) char[kBatchBytes]) {}

  void Start() {
    if (started_) return;
    started_ = true;
    form_.filename(name_);
    form_.tagcombo.DeleteAll();
  }

  // At the end of the file.
  void Finish() {
    Send();
    Start();  // an empty file still replaces the list and the title
  }

  ReadAnswer AppendTagline(const char* text, size_t length) override {
    Start();
    if (appended_ == kMaxTaglines) {
      if (!Send()) return ReadAnswer::Stop;
      // A box here would stop /AUTO; one line says what happened.
      std::fprintf(stderr, "quipsy: %s: only the first %ld taglines were loaded; the rest of the file was not\n",
                   name_, kMaxTaglines);
      return ReadAnswer::Stop;
    }
    if (!batchText_ || length >= kBatchBytes) return Send() && AppendAlone(text) ? ReadAnswer::GoOn : ReadAnswer::Stop;
    if ((batched_ == kBatchItems || batchFilled_ + length >= kBatchBytes) && !Send()) return ReadAnswer::Stop;
    char* copy = batchText_.get() + batchFilled_;
    std::memcpy(copy, text, length + 1);
    batchFilled_ += length + 1;
    batch_[batched_++] = copy;
    ++appended_;
    return ReadAnswer::GoOn;
  }

  ReadAnswer LineTooLong(uint64_t line_number) override {
    Start();
    if (!Send()) return ReadAnswer::Stop;
    char message[4096];
    std::snprintf(message, sizeof message, "Line %llu in \"%s\" is too long.  Continue?",
                  static_cast<unsigned long long>(line_number), name_);
    const ULONG answer = WinMessageBox(HWND_DESKTOP, form_.Frame().handle(), message, "Too long", 1,
                                       MB_YESNO | MB_ERROR | MB_MOVEABLE);
    return answer == MBID_YES ? ReadAnswer::GoOn : ReadAnswer::Stop;
  }

  void LineHasNoEnd(uint64_t line_number) override {
    Start();
    if (!Send()) return;
    char message[4096];
    std::snprintf(message, sizeof message, "Line %llu in \"%s\" has no end.",
                  static_cast<unsigned long long>(line_number), name_);
    WinMessageBox(HWND_DESKTOP, form_.Frame().handle(), message, "File error", 1,
                  MB_CANCEL | MB_ERROR | MB_MOVEABLE);
  }

 private:
  // Appends the batch to the list; false, having said so, when the list
  // took only part of it (reading stops there).
  bool Send() {
    if (batched_ == 0) return true;
    const ULONG taken = form_.tagcombo.AppendItems(batch_, batched_);
    const bool all = taken == batched_;
    batched_ = 0;
    batchFilled_ = 0;
    if (!all) SayNotLoaded(form_.tagcombo.count() < kMaxTaglines);
    return all;
  }

  bool AppendAlone(const char* text) {
    const SHORT appended = form_.tagcombo.AppendItem(text);
    if (appended < 0) {
      SayNotLoaded(appended == LIT_MEMERROR);
      return false;
    }
    ++appended_;
    return true;
  }

  void SayNotLoaded(bool outOfMemory) {
    if (outOfMemory)
      std::fprintf(stderr, "quipsy: %s: not enough memory for more taglines; the rest of the file was not loaded\n",
                   name_);
    else
      std::fprintf(stderr, "quipsy: %s: the tagline list is full; the rest of the file was not loaded\n", name_);
  }

  Frame1_WINDOW& form_;
  const char* name_;
  long appended_ = 0;  // sent or in the batch
  bool started_ = false;
  std::unique_ptr<char[]> batchText_;  // null without memory: each tagline goes alone
  size_t batchFilled_ = 0;
  PCSZ batch_[kBatchItems];
  ULONG batched_ = 0;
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
