// Memory running out on the way from the tagline file to the output: either
// the right tagline is written with status 0, or the run says what went
// wrong and fails; never an empty or a different line with status 0, never
// an end through std::terminate.
//
// Under ulimit -v at many sizes each allocation of the way fails in turn:
// the line buffer of the reader ("Too long"), the list's copy, the tagline
// box's copy, the copy that is written. A build with AddressSanitizer cannot
// run under a limit of its address space (its shadow memory alone is far
// larger); there the sanitizer's allocator refuses allocations above a size
// instead, which reaches the reader's line buffer first (it is the largest
// copy). The sizes under ulimit run in builds without the sanitizers, or
// against the program QUIPSY_PLAIN_BINARY names (a release build, say).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "shell_run.h"

namespace {

// Lines of the tagline file: the tagline is big enough that its copies are
// the largest allocations of the run.
const std::string kTagline = [] {
  std::string text;
  for (int i = 0; text.size() < (3u << 20); ++i) text += "word" + std::to_string(i) + " ";
  return text + "end";
}();

void ExpectRightTaglineOrAnError(const ShellRun& run, const std::string& limit) {
  SCOPED_TRACE(limit);
  ASSERT_EQ(run.failure, "");
  if (run.exitCode == 0) {
    EXPECT_TRUE(run.out == kTagline + "\n")
        << "status 0 with another text, " << run.out.size() << " bytes: " << run.out.substr(0, 80);
    EXPECT_EQ(run.err, "");
    return;
  }
  EXPECT_EQ(run.exitCode, 2) << "ended by a signal or std::terminate: " << run.err.substr(0, 400);
  EXPECT_NE(run.err, "") << "failed without a word";
  EXPECT_TRUE(run.out.empty() || run.out == "\n" || run.out == kTagline + "\n")
      << "a different tagline: " << run.out.substr(0, 80);
}

// The ulimit sizes that reach each allocation of the way, in kilobytes.
std::vector<int> AddressSpaceLimits() {
  std::vector<int> limits;
  for (int kilobytes = 15000; kilobytes <= 40000; kilobytes += 1000) limits.push_back(kilobytes);
  limits.push_back(100000);
  return limits;
}

void ExpectRightTaglineOrAnErrorUnderUlimit(const RunDirectory& dir, const std::string& binary) {
  for (int kilobytes : AddressSpaceLimits()) {
    const std::string limit = "ulimit -v " + std::to_string(kilobytes);
    const ShellRun run = RunShell(dir, limit + "; exec \"" + binary + "\" /AUTO tags.txt");
    // Too little room for the dynamic loader itself: not the program's run.
    if (run.exitCode == 127 && run.err.find("error while loading shared libraries") != std::string::npos) continue;
    ExpectRightTaglineOrAnError(run, limit);
  }
}

TEST(MemoryShortage, RightTaglineOrAnError) {
  RunDirectory dir;
  ASSERT_TRUE(dir.Ok());
  dir.WriteWorkFile("tags.txt", kTagline + "\n");
#if QUIPSY_SANITIZED
  for (int megabytes : {1, 2, 3, 4, 5, 8, 64}) {
    const std::string limit = "max_allocation_size_mb=" + std::to_string(megabytes);
    const ShellRun run =
        RunShell(dir, "ASAN_OPTIONS=allocator_may_return_null=1:" + limit + " exec \"$QUIPSY\" /AUTO tags.txt");
    ExpectRightTaglineOrAnError(run, limit);
  }
  if (const char* plain = std::getenv("QUIPSY_PLAIN_BINARY")) ExpectRightTaglineOrAnErrorUnderUlimit(dir, plain);
#else
  ExpectRightTaglineOrAnErrorUnderUlimit(dir, QUIPSY_BINARY);
#endif
}

}  // namespace
