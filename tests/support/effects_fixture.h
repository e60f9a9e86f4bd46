#pragma once
// What the effects tests share: the random state put back after each test,
// and effects run in a buffer of exactly the room their caller guarantees,
// so that a write past it shows under the address sanitizer.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "effects/random.h"

// A test that draws random numbers leaves the state as it found it.
class RandomStateTest : public ::testing::Test {
 protected:
  void SetUp() override { saved = RandomState(); }
  void TearDown() override { SeedRandom(saved); }

 private:
  uint32_t saved = 0;
};

// Runs an in-place effect on a heap copy of `text` in exactly
// growth * size + 1 bytes.
template <typename Effect>
std::string ApplyInPlace(Effect effect, const std::string& text, size_t growth = 1) {
  std::unique_ptr<char[]> buffer(new char[growth * text.size() + 1]);
  std::memcpy(buffer.get(), text.c_str(), text.size() + 1);
  effect(buffer.get());
  return std::string(buffer.get());
}
