/*
 * Checks that error numbers turn into display text: a few exact strings, and for the rest the form
 * alone, through a shared helper.
 */
#include "platform/base/error_text.h"

#include <gtest/gtest.h>

#include <errno.h>

#include <cstring>
#include <string>

namespace {

// The form is non-null, non-empty, without line breaks and ending in a full stop. The length
// assertion must come first, since text[length - 1] would read before an empty string.
void ExpectSentence(const char* text, const std::string& what) {
  ASSERT_NE(text, nullptr) << what;
  const size_t length = std::strlen(text);
  ASSERT_GT(length, 0u) << what;
  EXPECT_EQ(std::strpbrk(text, "\r\n"), nullptr) << what << ": " << text;
  EXPECT_EQ(text[length - 1], '.') << what << ": " << text;
}

TEST(ErrorText, FileSystemErrorsReadAsOneSentence) {
  EXPECT_STREQ(FileSystemErrorText(ENOENT), "The system cannot find the file specified.");
  EXPECT_STREQ(FileSystemErrorText(EACCES), "Access is denied.");
  // 0, -1 and 99999 stand for no known failure, yet they must still give a sentence.
  for (int e : {EPERM, ENOTDIR, EISDIR, EMFILE, ENOMEM, ENAMETOOLONG, ELOOP, EIO, EOVERFLOW, ENOEXEC, 0, -1, 99999}) {
    ExpectSentence(FileSystemErrorText(e), "errno " + std::to_string(e));
  }
}

TEST(ErrorText, ReturnCodesReadAsOneSentence) {
  EXPECT_STREQ(ReturnCodeText(ERROR_FILE_NOT_FOUND), "The system cannot find the file specified.");
  for (APIRET rc : {NO_ERROR, ERROR_PATH_NOT_FOUND, ERROR_BUFFER_OVERFLOW, ERROR_NOT_OWNER, ERROR_TIMEOUT, 12345u}) {
    ExpectSentence(ReturnCodeText(rc), "rc " + std::to_string(rc));
  }
  // An unknown code has to show its number in the text.
  EXPECT_NE(std::string(ReturnCodeText(12345)).find("12345"), std::string::npos);
}

}  // namespace
