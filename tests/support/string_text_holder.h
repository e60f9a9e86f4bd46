#pragma once
// A text holder over a plain string, for code that applies effects to text
// of its own (benchmarks, fuzz targets, tests).
#include <string>
#include <utility>

#include "effects/text_holder.h"

class StringTextHolder : public TextHolder {
 public:
  StringTextHolder() = default;
  explicit StringTextHolder(std::string initial) : text(std::move(initial)) {}
  const char* GetText() override { return text.c_str(); }
  void SetText(const char* t) override { text.assign(t); }
  std::string text;
};
