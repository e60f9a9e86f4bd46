#pragma once
// How much of another client's selection a paste takes, and for how long it
// waits: an owner that never stops sending must not hold the program.
#include <cstddef>

namespace x11 {

// The longest text a paste takes, as long as the longest tagline; past it
// the paste is abandoned.
inline constexpr size_t kMaxSelectionBytes = size_t{64} << 20;
// How long the owner may take to answer, and to send each next piece.
inline constexpr int kSelectionAnswerMs = 1000;
// How long the whole paste may take, however the owner paces its pieces.
inline constexpr int kSelectionTransferMs = 4000;

}  // namespace x11
