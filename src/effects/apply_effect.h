#pragma once
#include <cstdint>

#include "effects/text_holder.h"

// Effect command ids: 1100 (the Effects menu itself) to 1130.
constexpr uint32_t kFirstEffectCommand = 1100;
constexpr uint32_t kLastEffectCommand = 1130;
constexpr uint32_t kEffectCommandCount = kLastEffectCommand - kFirstEffectCommand + 1;

// Runs the effect of `command` on the text of `window`: reads the text,
// works on a copy in a buffer sized for the effect, and sets the result as
// the new text, also when nothing changed. `width` is the line length that
// Centre and Right fill up to. When the buffer cannot be had (also when its
// size would not fit in 32 bits) or the text cannot be read, nothing changes.
// Ids outside 1100..1130 leave the text as it is but still write it back.
void ApplyEffect(TextHolder& window, uint32_t command, uint32_t width);

// The Random Effect draw: one NextRandom scaled to the 31 effect ids.
uint32_t DrawRandomEffectCommand();

// Draws an effect id and applies it.
void ApplyRandomEffect(TextHolder& window, uint32_t width);
