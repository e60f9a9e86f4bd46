#pragma once
#include <cstdint>

#include "effects/text_bound.h"
#include "effects/text_holder.h"
#include "text/code_page.h"

// Effect command ids: 1100 (the Effects menu itself) to 1130.
constexpr uint32_t kFirstEffectCommand = 1100;
constexpr uint32_t kLastEffectCommand = 1130;
constexpr uint32_t kEffectCommandCount = kLastEffectCommand - kFirstEffectCommand + 1;

enum class EffectOutcome {
  kApplied,   // the result is the new text (maybe equal to the old one)
  kTooLong,   // the result would pass the bound: the text stays
  kNotDone,   // the text could not be read or the buffer not be had
};

// Runs the effect of `command` on the text of `window`: reads the text,
// works on a copy in a buffer sized for the effect, and sets the result as
// the new text, also when nothing changed. `width` is the line length that
// Centre and Right fill up to. When the buffer cannot be had or the text
// cannot be read, nothing changes; an effect that would make the text longer
// than max_bytes (with its NUL) changes nothing either and says so, so the
// caller can tell the user. Ids outside 1100..1130 leave the text as it is
// but still write it back.
//
// The text is in code_page: in 850 the effects work on bytes; in UTF-8 on
// characters (grapheme clusters), the width counts display columns, and the
// result may have another byte length than the effect gives in 850. For
// ASCII text both give the same characters with the same random draws.
EffectOutcome ApplyEffect(TextHolder& window, uint32_t command, uint32_t width, text::CodePage code_page,
                          size_t max_bytes = kMaxTaglineBytes);

// The UTF-8 effects by character, without the shortcut ApplyEffect takes for
// text that is all ASCII (the code page 850 effect, its result converted):
// what tests hold that shortcut against.
EffectOutcome ApplyEffectByCharacter(TextHolder& window, uint32_t command, uint32_t width,
                                     size_t max_bytes = kMaxTaglineBytes);

// The Random Effect draw: one NextRandom scaled to the 31 effect ids.
uint32_t DrawRandomEffectCommand();

// Draws an effect id and applies it.
EffectOutcome ApplyRandomEffect(TextHolder& window, uint32_t width, text::CodePage code_page);
