#pragma once
// Rendering-mechanism-and-format strings and type lists of drag items.
//
//   RMF    := entry { "," entry }
//   entry  := "<" name "," name ">"                      one mechanism, one format
//           | "(" name { "," name } ")" "x" "(" name { "," name } ")"
//                                                       every mechanism with every format
// Blanks around names and punctuation are ignored. The native pair is the
// first pair: the first mechanism with the first format of the first entry.
// A type list is names separated by commas; the first is the true type.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pmdrag {

using RenderingPair = std::pair<std::string, std::string>;  // mechanism, format

// False when the string is not well formed (pairs is then empty).
bool ParseRmf(std::string_view rmf, std::vector<RenderingPair>& pairs);
std::vector<std::string> SplitTypes(std::string_view types);

}  // namespace pmdrag
