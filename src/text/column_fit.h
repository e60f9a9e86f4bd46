#pragma once
// Fitting text into display columns without splitting a character.
#include <cstddef>
#include <string_view>

#include "text/code_page.h"

namespace text {

// The bytes of the longest start of `text`, in whole characters, whose
// display columns do not pass max_columns; *columns (when given) gets them.
size_t BytesWithinColumns(CodePage code_page, std::string_view text, size_t max_columns,
                          size_t* columns = nullptr);

}  // namespace text
