#pragma once
// Comparing characters without regard to case (Unicode simple case mapping).

namespace text {

bool SameIgnoringCase(char32_t a, char32_t b);

}  // namespace text
