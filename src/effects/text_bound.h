#pragma once
#include <cstddef>

// The longest tagline, counted with its terminating NUL: a line of a tagline
// file longer than this is not loaded, and an effect whose result would be
// longer is refused, so no single step costs more than a few times this.
inline constexpr size_t kMaxTaglineBytes = size_t{64} << 20;
