// Frame pacing decisions and the sleep schedule.
#include "platform/window/frame_pacer.h"

#include <cmath>

namespace platform {

FramePacer::Plan FramePacer::Choose(bool vsyncAvailable, int refreshHz, int targetFps) {
  if (!vsyncAvailable) return {0, targetFps > 0};
  if (targetFps <= 0 || refreshHz <= 0) return {1, targetFps > 0 && refreshHz <= 0};
  if (refreshHz <= targetFps * 21 / 20) return {1, false};  // the display is the limit
  const int blanks = static_cast<int>(std::lround(static_cast<double>(refreshHz) / targetFps));
  const double rate = static_cast<double>(refreshHz) / blanks;
  if (std::abs(rate - targetFps) <= targetFps * 0.05) return {blanks, false};
  // e.g. 144 Hz for 60 fps: keep vsync against tearing, sleep for the rate.
  return {1, true};
}

void FramePacer::SetRate(int targetFps) {
  period_ = targetFps > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFps))
                          : Clock::duration::zero();
  started_ = false;
}

FramePacer::Clock::duration FramePacer::Next(Clock::time_point now) {
  if (period_ == Clock::duration::zero()) return Clock::duration::zero();
  if (!started_ || now >= due_ + period_) {
    started_ = true;
    due_ = now + period_;
    return Clock::duration::zero();
  }
  const Clock::duration wait = due_ > now ? due_ - now : Clock::duration::zero();
  due_ += period_;
  return wait;
}

}  // namespace platform
