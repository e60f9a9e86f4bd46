#include "tagline_oracle.h"

#include <algorithm>
#include <sstream>

#include "core/line_breaker.h"
#include "core/tagline_reader.h"
#include "effects/apply_effect.h"
#include "effects/random.h"
#include "support/string_text_holder.h"

namespace {

class ListSink : public TaglineSink {
 public:
  explicit ListSink(std::vector<std::string>& list) : list_(list) {}
  ReadAnswer AppendTagline(const char* text, size_t length) override {
    list_.emplace_back(text, length);
    return ReadAnswer::GoOn;
  }
  ReadAnswer LineTooLong(uint64_t) override { return ReadAnswer::Stop; }

 private:
  std::vector<std::string>& list_;
};

}  // namespace

TaglineOracle::TaglineOracle(const std::string& tag_file, uint32_t seed, OutputSettings settings)
    : settings_(settings) {
  if (!tag_file.empty()) {
    ListSink sink(taglines_);
    ReadTaglineFile(tag_file.c_str(), sink, settings_.code_page);
  }
  SeedRandom(seed);
  RandomTag();
}

void TaglineOracle::RandomTag() {
  // The combo list counts in 16-bit signed items.
  const uint32_t count = static_cast<uint32_t>(std::min<size_t>(taglines_.size(), 32767));
  const uint32_t index = ScaleRandom(NextRandom(), count);
  if (index < taglines_.size()) text_ = taglines_[index];
}

void TaglineOracle::Effect(uint32_t command) {
  StringTextHolder holder(std::move(text_));
  ApplyEffect(holder, command, settings_.length, settings_.code_page);
  text_ = std::move(holder.text);
}

void TaglineOracle::RandomEffect() {
  StringTextHolder holder(std::move(text_));
  ApplyRandomEffect(holder, settings_.length, settings_.code_page);
  text_ = std::move(holder.text);
}

std::string TaglineOracle::Written(LineEnd line_end) const {
  std::ostringstream out;
  WriteTaglineLines(out, settings_.code_page, text_.data(), text_.size(), settings_.wordwrap, settings_.length,
                    settings_.prefix, line_end);
  return out.str();
}
