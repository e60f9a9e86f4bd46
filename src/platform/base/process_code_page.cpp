#include "platform/base/process_code_page.h"

#include <langinfo.h>
#include <strings.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "text/code_page.h"

namespace {

text::CodePage LocaleCodePage() {
  // Asked and put back: the C library's character classes stay those of the
  // "C" locale, so byte-wise text code behaves the same in every locale.
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string saved = current ? current : "C";
  text::CodePage code_page = text::CodePage::kCp850;
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    const char* codeset = nl_langinfo(CODESET);
    if (codeset && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0)) {
      code_page = text::CodePage::kUtf8;
    }
  }
  std::setlocale(LC_CTYPE, saved.c_str());
  return code_page;
}

}  // namespace

ULONG ChooseProcessCodePage() {
  const char* asked = std::getenv("PM_CODEPAGE");
  text::CodePage code_page;
  // The locale is looked up only when needed: that reads files.
  if (asked != nullptr && std::strcmp(asked, "850") == 0) {
    code_page = text::CodePage::kCp850;
  } else if (asked != nullptr && std::strcmp(asked, "1208") == 0) {
    code_page = text::CodePage::kUtf8;
  } else {
    code_page = LocaleCodePage();
    if (asked != nullptr) {
      std::fprintf(stderr, "PM_CODEPAGE=%s is neither 850 nor 1208; the locale's code page %u is used\n",
                   asked, static_cast<unsigned>(code_page));
    }
  }
  text::SetRunCodePage(code_page);
  return static_cast<ULONG>(code_page);
}

APIRET DosQueryCp(ULONG cb, PULONG arCP, PULONG pcCP) {
  if (arCP == nullptr || pcCP == nullptr) return ERROR_INVALID_PARAMETER;
  if (cb < sizeof(ULONG)) {
    *pcCP = 0;
    return ERROR_CPLIST_TOO_SMALL;
  }
  arCP[0] = static_cast<ULONG>(text::RunCodePage());
  *pcCP = sizeof(ULONG);
  return NO_ERROR;
}
