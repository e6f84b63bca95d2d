#include "platform/base/random.h"

#include <cmath>

namespace platform {

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> dist(min, max - 1);
  return dist(gen_);
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  // A closed interval: scale a 24-bit integer draw over [0, 2^24] so that both
  // ends can come up.
  constexpr uint32_t kSteps = 1u << 24;
  std::uniform_int_distribution<uint32_t> dist(0, kSteps);
  float t = float(dist(gen_)) / float(kSteps);
  return min + (max - min) * t;
}

}  // namespace platform
