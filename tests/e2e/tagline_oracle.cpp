/*
 * Works out in-process the text a run should produce for a tagline file, a seed and output
 * settings. The constructor loads the list, seeds the generator and draws the first tagline; later
 * calls each replace the one current text, and Written formats it without changing it. Calls must
 * therefore follow the order of the steps being modelled. The generator lives outside the object,
 * so constructing a second oracle reseeds it for the first as well.
 */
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
  explicit ListSink(std::vector<std::string>& taglines) : list(taglines) {}
  ReadAnswer AppendTagline(const char* text, size_t length) override {
    list.emplace_back(text, length);
    return ReadAnswer::GoOn;
  }
  // Ends the reading at the first overlong line; taglines appended before it stay in the list.
  ReadAnswer LineTooLong(uint64_t) override { return ReadAnswer::Stop; }

 private:
  std::vector<std::string>& list;
};

}  // namespace

TaglineOracle::TaglineOracle(const std::string& tag_file, uint32_t seed, OutputSettings outputSettings)
    : settings(outputSettings) {
  if (!tag_file.empty()) {
    ListSink sink(taglines);
    ReadTaglineFile(tag_file.c_str(), sink, settings.codePage);
  }
  SeedRandom(seed);
  RandomTag();
}

void TaglineOracle::RandomTag() {
  // The combo list counts in 16-bit signed items.
  const uint32_t count = static_cast<uint32_t>(std::min<size_t>(taglines.size(), 32767));
  const uint32_t index = ScaleRandom(NextRandom(), count);
  // With an empty list no index passes, and the current text stays as it was.
  if (index < taglines.size()) text = taglines[index];
}

void TaglineOracle::Effect(uint32_t command) {
  StringTextHolder holder(std::move(text));
  ApplyEffect(holder, command, settings.length, settings.codePage);
  text = std::move(holder.text);
}

void TaglineOracle::RandomEffect() {
  StringTextHolder holder(std::move(text));
  ApplyRandomEffect(holder, settings.length, settings.codePage);
  text = std::move(holder.text);
}

std::string TaglineOracle::Written(LineEnd line_end) const {
  std::ostringstream out;
  WriteTaglineLines(out, settings.codePage, text.data(), text.size(), settings.wordwrap, settings.length,
                    settings.prefix, line_end);
  return out.str();
}
