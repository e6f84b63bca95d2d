// Holding a window to its target frame rate: through the display's vertical
// sync where its refresh rate fits the target, otherwise by sleeping until
// the next frame is due.
#pragma once

#include <chrono>

namespace platform {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  struct Plan {
    int swapInterval = 0;  // vertical blanks per presented frame, 0 for none
    bool sleep = false;    // pace by sleeping as well
  };
  /// How to reach `targetFps` (<= 0: as fast as the display allows) on a
  /// display of `refreshHz` (0 when unknown).
  static Plan Choose(bool vsyncAvailable, int refreshHz, int targetFps);

  explicit FramePacer(int targetFps = 60) { SetRate(targetFps); }
  void SetRate(int targetFps);
  /// Called once per presented frame: how long to sleep before the next one.
  /// A frame that ran late starts a new schedule instead of rushing to catch up.
  Clock::duration Next(Clock::time_point now);

 private:
  Clock::duration period_{};
  Clock::time_point due_{};
  bool started_ = false;
};

}  // namespace platform
