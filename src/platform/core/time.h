// Frame time of the running engine: scaled and unscaled durations, the
// frame count, the time scale and the fixed step of the physics.
#pragma once

#include <cstdint>

namespace platform {

struct TimeState {
  float deltaTime = 0;  // scaled duration of the last frame
  float unscaledDeltaTime = 0;
  double time = 0;  // scaled seconds since start
  double unscaledTime = 0;
  uint64_t frameCount = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  int targetFrameRate = -1;  // -1: the platform's default
};

enum class ShadowQuality { Disable, HardOnly, All };

/// Reads the current engine's time.
class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static double TimeSinceStart();
  static double UnscaledTime();
  static uint64_t FrameCount();
  static float FixedDeltaTime();
};

}  // namespace platform
