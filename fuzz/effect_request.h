#pragma once
// How the effects fuzz targets read their input: an effect id (byte 0), a
// width (byte 1, times three; 0xFF for no limit), a seed (bytes 2-5), then
// the text.
#include <cstddef>
#include <cstdint>
#include <cstring>

struct EffectRequest {
  uint32_t id = 0;
  uint32_t width = 0;
  uint32_t seed = 0;
  const uint8_t* text = nullptr;
  size_t textSize = 0;
};

// False when the input is too short to hold a request and a byte of text.
inline bool ReadEffectRequest(const uint8_t* data, size_t size, EffectRequest& request) {
  if (size < 7) return false;
  request.id = 1100 + data[0] % 31;
  request.width = data[1] == 0xFF ? 4294967295u : static_cast<uint32_t>(data[1]) * 3;
  std::memcpy(&request.seed, data + 2, 4);
  request.text = data + 6;
  request.textSize = size - 6;
  return true;
}
