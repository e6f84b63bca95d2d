// Seeded random numbers with the engine's range rules: the integer range
// excludes its upper bound, the real range includes it.
#pragma once

#include <cstdint>
#include <random>

namespace platform {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5eed) : gen_(seed) {}
  void Seed(uint64_t seed) { gen_.seed(seed); }

  /// Integer in [min, max); returns min when the range is empty.
  int Range(int min, int max);
  /// Real number in [min, max], both ends included.
  float Range(float min, float max);
  /// Real number in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace platform
