// A bound on the frames queued in the GL driver. A driver takes commands
// ahead of drawing them; a program that never waits for it (a headless run,
// a window without vertical sync) piles up whole frames of command buffers
// and copied data, and the process grows as fast as frames are made. After
// each presented frame a fence is queued; once `kMaxFrames` are pending, the
// oldest is waited for before the next frame is recorded.
//
// One frame is allowed to wait: the program records the next frame while the
// driver draws the last, which is all the overlap a frame gets (recording is
// the smaller part), and each further queued frame keeps its command bins and
// every buffer and texture it reads resident beside the newer ones.
//
// WebGL2 forbids blocking waits (its longest client wait is zero): there the
// oldest fence is only polled, and the browser's frame loop, which does not
// run ahead of the compositor, is what bounds the queue.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace platform {

class FramesInFlight {
 public:
  static constexpr int kMaxFrames = 1;

  FramesInFlight() = default;
  /// Deletes pending fences; the context they came from must be current.
  ~FramesInFlight();
  FramesInFlight(const FramesInFlight&) = delete;
  FramesInFlight& operator=(const FramesInFlight&) = delete;

  /// After a frame has been presented: queues its fence, waiting first for
  /// the oldest queued frame when the queue is full.
  void FramePresented();
  /// Fences pending in the driver (at most kMaxFrames).
  int pending() const { return count_; }
  /// Frames for which the program had to wait on the driver.
  int64_t waits() const { return waits_; }
  /// Work for the time the program would wait on the driver: while the
  /// oldest frame is not done, `work` is called until it returns false
  /// (nothing left to do, and it is not called again), then the rest is
  /// waited for.
  void SetIdleWork(std::function<bool()> work) { idleWork_ = std::move(work); }

 private:
  void WaitOldest();
  std::array<void*, kMaxFrames> fences_{};  // GLsync, oldest at first_
  int first_ = 0, count_ = 0;
  int64_t waits_ = 0;
  std::function<bool()> idleWork_;
};

}  // namespace platform
