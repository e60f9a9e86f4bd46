#include "internal/justify_effects.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "effects/text_model.h"
#include "internal/text_output.h"
#include "internal/utf8_characters.h"

namespace {

bool IsSpaceByte(char c) { return IsSpace(static_cast<unsigned char>(c)); }

size_t LeadingSpace(const char* text, size_t len) {
  size_t n = 0;
  while (n < len && IsSpaceByte(text[n])) ++n;
  return n;
}

size_t TrailingSpace(const char* text, size_t len) {
  size_t n = 0;
  while (n < len && IsSpaceByte(text[len - 1 - n])) ++n;
  return n;
}

}  // namespace

void JustifyLeft(char* text) {
  const size_t len = std::strlen(text);
  const size_t lead = LeadingSpace(text, len);
  if (lead == 0 || lead == len) return;
  std::memmove(text, text + lead, len - lead);
  std::memset(text + len - lead, ' ', lead);
}

void JustifyRight(char* text) {
  const size_t len = std::strlen(text);
  const size_t trail = TrailingSpace(text, len);
  if (trail == 0) return;
  const size_t keep = len - trail;
  std::memmove(text + trail, text, keep);
  std::memset(text, ' ', trail);
}

namespace {

// The balancing walk steps inward from both ends; while one end has two or
// more units of white space more than the other, it drops one of them and the
// other end gains a space next to the text. Equal amounts at both ends are
// passed over first, so the dropped units are every second one of the
// surplus, counted from the inner edge of the part passed over. That result
// is built here directly: compact the surviving white space, move the text
// once and write the new spaces in one run. A unit is a byte, or a
// character's index for UTF-8 text.
template <typename Unit, typename IsSpaceUnit>
void BalanceEnds(Unit* text, size_t len, IsSpaceUnit is_space, Unit space) {
  size_t lead = 0;
  while (lead < len && is_space(text[lead])) ++lead;
  if (lead == len) return;  // empty or white space only: nothing to balance
  size_t trail = 0;
  while (trail < len && is_space(text[len - 1 - trail])) ++trail;
  const size_t body = len - lead - trail;  // from first to last non-space unit

  if (lead > trail + 1) {
    const size_t moves = (lead - trail) / 2;
    // Of the surplus text[trail .. lead-1] the units at trail, trail+2, ...
    // are dropped; the others close up behind the first `trail` units.
    for (size_t j = 0; j < moves; ++j) text[trail + j] = text[trail + 2 * j + 1];
    if ((lead - trail) % 2 != 0) text[trail + moves] = text[lead - 1];
    std::copy(text + lead, text + lead + body, text + lead - moves);
    std::fill(text + lead - moves + body, text + lead + body, space);
  } else if (trail > lead + 1) {
    const size_t moves = (trail - lead) / 2;
    // Mirror image: counted from the end, the surplus units at lead, lead+2,
    // ... are dropped and the others close up in front of the last `lead`.
    const size_t inner = len - lead;  // first of the last `lead` units
    for (size_t j = 0; j < moves; ++j) text[inner - 1 - j] = text[inner - 2 - 2 * j];
    if ((trail - lead) % 2 != 0) text[inner - moves - 1] = text[len - trail];
    std::copy_backward(text + lead, text + lead + body, text + lead + moves + body);
    std::fill(text + lead, text + lead + moves, space);
  }
}

}  // namespace

void JustifyCentre(char* text) {
  BalanceEnds(text, std::strlen(text), IsSpaceByte, ' ');
}

// UTF-8 text, by character.

namespace {

struct Ends {
  size_t leadBytes = 0, leadCount = 0;    // leading white space
  size_t trailBytes = 0, trailCount = 0;  // trailing white space
  size_t characters = 0;
};

Ends WhiteSpaceAtEnds(std::string_view text) {
  Ends ends;
  bool leading = true;
  ForEachCharacter(text, [&](const CharacterScanner& c) {
    ++ends.characters;
    if (c.IsSpace()) {
      if (leading) {
        ends.leadBytes += c.Size();
        ++ends.leadCount;
      }
      ends.trailBytes += c.Size();
      ++ends.trailCount;
    } else {
      leading = false;
      ends.trailBytes = ends.trailCount = 0;
    }
  });
  return ends;
}

void AppendSpaces(TextOutput& out, size_t n) {
  out.Reserve(n);
  for (size_t i = 0; i < n; ++i) out.Append(' ');
}

}  // namespace

void JustifyLeftCharacters(std::string_view text, TextOutput& out) {
  const Ends ends = WhiteSpaceAtEnds(text);
  if (ends.leadCount == ends.characters) {
    out.Append(text);
    return;
  }
  out.Reserve(text.size());
  out.Append(text.substr(ends.leadBytes));
  AppendSpaces(out, ends.leadCount);
}

void JustifyRightCharacters(std::string_view text, TextOutput& out) {
  const Ends ends = WhiteSpaceAtEnds(text);
  out.Reserve(text.size());
  AppendSpaces(out, ends.trailCount);
  out.Append(text.substr(0, text.size() - ends.trailBytes));
}

// The walk of JustifyCentre over character indexes; moved characters come
// back as spaces.
void JustifyCentreCharacters(std::string_view text, TextOutput& out) {
  // Index i names character i; the top bit marks white space. The added
  // spaces are a value of their own.
  constexpr uint32_t kSpaceBit = 0x80000000u;
  constexpr uint32_t kNewSpace = 0xFFFFFFFFu;
  std::unique_ptr<size_t[]> starts(new (std::nothrow) size_t[text.size() + 1]);
  std::unique_ptr<uint32_t[]> units(new (std::nothrow) uint32_t[text.size() + 1]);
  if (!starts || !units || text.size() >= kSpaceBit) {
    out.Append(text);  // no room to balance: the text stays
    return;
  }
  size_t count = 0;
  ForEachCharacter(text, [&](const CharacterScanner& c) {
    starts[count] = c.Start();
    units[count] = static_cast<uint32_t>(count) | (c.IsSpace() ? kSpaceBit : 0);
    ++count;
  });
  starts[count] = text.size();
  BalanceEnds(units.get(), count, [](uint32_t u) { return (u & kSpaceBit) != 0; }, kNewSpace);
  out.Reserve(text.size());
  for (size_t k = 0; k < count; ++k) {
    if (units[k] == kNewSpace) {
      out.Append(' ');
      continue;
    }
    const uint32_t index = units[k] & ~kSpaceBit;
    out.Append(text.substr(starts[index], starts[index + 1] - starts[index]));
  }
}
