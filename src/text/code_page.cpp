#include "text/code_page.h"

#include <atomic>

namespace text {
namespace {

// Written once before any other thread exists; atomic so that a test that
// switches it between cases stays well-defined.
std::atomic<CodePage> run_code_page{CodePage::kCp850};

}  // namespace

CodePage RunCodePage() { return run_code_page.load(std::memory_order_relaxed); }

void SetRunCodePage(CodePage code_page) {
  run_code_page.store(code_page, std::memory_order_relaxed);
}

}  // namespace text
