#pragma once
// Beeps. The tone is made by the display driver, which this layer cannot
// see: the window system installs a sink when a driver opens. Until then,
// and after SetBeepSink(nullptr), beeps are silent.
#include "platform/base/os2_types.h"

using BeepSink = void (*)(ULONG frequency, ULONG duration);

// Returns the sink that was in force before (never null).
BeepSink SetBeepSink(BeepSink sink);

// frequency in hertz (0x25..0x7FFF, else ERROR_INVALID_FREQUENCY and no
// sound), duration in milliseconds. Returns once the sink has taken the
// tone; whether it waits for the tone to end is the sink's choice.
APIRET DosBeep(ULONG frequency, ULONG duration);
