// Timing of whole frames for the rendering benchmarks, each against an
// empty frame (clear and present) measured inside the same benchmark, so
// the ratio stands in a filtered run and both sides see the same machine
// load. Frames are timed one by one and compared by their medians, which a
// busy machine disturbs less than means; the CPU time of every thread of
// the process (a software rasterizer draws on worker threads) is reported
// beside the wall time. Nothing waits for the GPU beyond what the game's
// own frame does, so queued work and its memory show as they do in play.
#pragma once

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "common/alloc_counter.h"
#include "common/process_memory.h"

namespace bench {

inline double ProcessCpuNs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

/// Per-frame wall times, kept without allocating while frames run.
class FrameTimes {
 public:
  FrameTimes() { ns_.reserve(kCapacity); }
  template <typename Frame>
  void Time(Frame& frame) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    if (ns_.size() < kCapacity)
      ns_.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
  }
  /// Times `frame` `count` times, or fewer once `budgetSeconds` have passed
  /// (a reference much slower than the figure it is set against).
  template <typename Frame>
  void TimeRepeatedly(Frame& frame, int64_t count, double budgetSeconds = 1.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(budgetSeconds);
    for (int64_t i = 0; i < count && (i < 3 || std::chrono::steady_clock::now() < end); ++i) Time(frame);
  }
  double MedianNs() {
    if (ns_.empty()) return 0;
    auto middle = ns_.begin() + static_cast<std::ptrdiff_t>(ns_.size() / 2);
    std::nth_element(ns_.begin(), middle, ns_.end());
    return *middle;
  }

 private:
  static constexpr std::size_t kCapacity = 1 << 16;
  std::vector<double> ns_;
};

/// Runs `frame` once per iteration, and `empty` for as many frames in
/// blocks between them, so that both see the same moments of a busy
/// machine; the first frames of each block, which still wait for the other
/// kind's queued work, are not timed. Reports "frame_us" and "empty_us"
/// (medians), "x_empty" (their ratio), "x_empty_cpu" (the same for the
/// process's CPU time, all threads), "allocs/frame" (of `frame`), and the
/// process's memory once done.
template <typename Frame, typename Empty>
void MeasureAgainstEmpty(benchmark::State& state, Frame&& frame, Empty&& empty) {
  constexpr int kBlock = 16, kSettle = 3;
  FrameTimes emptyTimes, frameTimes;
  double emptyCpuNs = 0, frameCpuNs = 0;
  int64_t emptyCount = 0, frameCount = 0;
  long long allocations = 0;
  for (int i = 0; i < 30; ++i) frame();
  int inBlock = 0;
  for (auto _ : state) {
    const long long before = Allocations();
    const double cpuStart = ProcessCpuNs();
    if (inBlock < kSettle) {
      frame();
    } else {
      frameTimes.Time(frame);
      frameCpuNs += ProcessCpuNs() - cpuStart;
      ++frameCount;
    }
    allocations += Allocations() - before;
    if (++inBlock < kBlock) continue;
    inBlock = 0;
    for (int i = 0; i < kSettle; ++i) empty();
    const double emptyStart = ProcessCpuNs();
    for (int i = kSettle; i < kBlock; ++i) emptyTimes.Time(empty);
    emptyCpuNs += ProcessCpuNs() - emptyStart;
    emptyCount += kBlock - kSettle;
  }
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  ReportMemory(state);
  const double frameNs = frameTimes.MedianNs(), emptyNs = emptyTimes.MedianNs();
  state.counters["frame_us"] = frameNs / 1000;
  state.counters["empty_us"] = emptyNs / 1000;
  state.counters["x_empty"] = emptyNs > 0 ? frameNs / emptyNs : 0;
  state.counters["x_empty_cpu"] = emptyCount && frameCount ? (frameCpuNs / static_cast<double>(frameCount)) /
                                                                 (emptyCpuNs / static_cast<double>(emptyCount))
                                                           : 0;
}

}  // namespace bench
