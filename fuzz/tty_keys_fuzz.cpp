// Terminal input: decoding step by step as bytes arrive (asking for more
// where a sequence may go on) gives the inputs of decoding the whole string
// at once, and every step moves on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "internal/tty_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  tty::KeyDecoderOptions options;
  options.utf8 = (data[0] & 1) != 0;
  options.metaBit = (data[0] & 2) != 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<tty::TtyInput> stepwise;
  size_t pos = 0;
  while (pos < bytes.size()) {
    tty::DecodeStep step = tty::DecodeInput(bytes.substr(pos), false, options);
    if (step.needMore) step = tty::DecodeInput(bytes.substr(pos), true, options);
    if (step.needMore || step.consumed == 0 || step.consumed > bytes.size() - pos) std::abort();
    if (step.input.kind != tty::TtyInput::Kind::Nothing) stepwise.push_back(step.input);
    pos += step.consumed;
  }
  const std::vector<tty::TtyInput> whole = tty::DecodeAllInput(bytes, options);
  if (whole.size() != stepwise.size()) std::abort();
  for (size_t i = 0; i < whole.size(); ++i) {
    if (whole[i].kind != stepwise[i].kind || whole[i].flags != stepwise[i].flags ||
        whole[i].vk != stepwise[i].vk || whole[i].ch != stepwise[i].ch)
      std::abort();
  }
  return 0;
}
