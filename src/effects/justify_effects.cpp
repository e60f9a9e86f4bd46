#include "effects/justify_effects.h"

#include <cstring>

#include "effects/text_model.h"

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

// The balancing walk steps inward from both ends; while one end has two or
// more bytes of white space more than the other, it drops one of them and the
// other end gains a space next to the text. Equal amounts at both ends are
// passed over first, so the dropped bytes are every second byte of the
// surplus, counted from the inner edge of the part passed over. That result is
// built here directly: compact the surviving white space, move the text once
// and write the new spaces in one run.
void JustifyCentre(char* text) {
  const size_t len = std::strlen(text);
  const size_t lead = LeadingSpace(text, len);
  if (lead == len) return;  // empty or white space only: nothing to balance
  const size_t trail = TrailingSpace(text, len);
  const size_t body = len - lead - trail;  // from first to last non-space byte

  if (lead > trail + 1) {
    const size_t moves = (lead - trail) / 2;
    // Of the surplus text[trail .. lead-1] the bytes at trail, trail+2, ...
    // are dropped; the others close up behind the first `trail` bytes.
    for (size_t j = 0; j < moves; ++j) text[trail + j] = text[trail + 2 * j + 1];
    if ((lead - trail) % 2 != 0) text[trail + moves] = text[lead - 1];
    std::memmove(text + lead - moves, text + lead, body);
    std::memset(text + lead - moves + body, ' ', moves);
  } else if (trail > lead + 1) {
    const size_t moves = (trail - lead) / 2;
    // Mirror image: counted from the end, the surplus bytes at lead, lead+2,
    // ... are dropped and the others close up in front of the last `lead`.
    const size_t inner = len - lead;  // first of the last `lead` bytes
    for (size_t j = 0; j < moves; ++j) text[inner - 1 - j] = text[inner - 2 - 2 * j];
    if ((trail - lead) % 2 != 0) text[inner - moves - 1] = text[len - trail];
    std::memmove(text + lead + moves, text + lead, body);
    std::memset(text + lead, ' ', moves);
  }
}
