#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/line_breaker.h"
#include "text/code_page.h"

// What the program should write, computed from the program's own building
// blocks (tagline reader, generator, effects, line breaker) driven in the
// order in which the program calls them. The end-to-end cases compare the
// child's bytes with it, and literal golden bytes check the oracle itself.

struct OutputSettings {
  int wordwrap = 0;
  uint32_t length = 76;
  const char* prefix = nullptr;
  text::CodePage codePage = text::CodePage::kCp850;  // the program's, as the run pins it
};

class TaglineOracle {
 public:
  // Loads tag_file (an empty name: no file, an empty list), seeds the
  // generator and makes the start-up Random Tag draw, as start-up does.
  TaglineOracle(const std::string& tag_file, uint32_t seed, OutputSettings outputSettings);

  void RandomTag();                // Random Tag: one draw scaled to the count
  void Effect(uint32_t command);   // an effect menu item or accelerator
  void RandomEffect();             // the Random Effect button
  void SetText(std::string newText) { text = std::move(newText); }

  const std::string& Text() const { return text; }
  const std::vector<std::string>& Taglines() const { return taglines; }
  // The bytes that Write and exit puts out for the current text.
  std::string Written(LineEnd line_end) const;

 private:
  std::vector<std::string> taglines;
  std::string text;
  OutputSettings settings;
};
