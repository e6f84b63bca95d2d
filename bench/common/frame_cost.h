// Timing of whole frames for the rendering benchmarks: wall time and the CPU
// time of every thread of the process (a software rasterizer draws on worker
// threads, and that reading suffers less from a busy machine than the wall
// clock does), with the heap allocations per frame.
#pragma once

#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>

#include "common/alloc_counter.h"

namespace bench {

struct FrameCost {
  double wallNs = 0, cpuNs = 0;
};

inline double ProcessCpuNs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

/// Runs `frame` once per iteration and reports "allocs/frame" and
/// "all_cpu_us". With `keep` the cost is stored there (the baseline);
/// otherwise, once `baseline` is known, "x_empty" and "x_empty_cpu" give the
/// ratio to it.
template <typename Frame>
void MeasureFrames(benchmark::State& state, Frame&& frame, FrameCost* keep, const FrameCost& baseline) {
  const long long before = Allocations();
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = ProcessCpuNs();
  for (auto _ : state) frame();
  const double frames = static_cast<double>(state.iterations());
  const FrameCost cost{
      std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / frames,
      (ProcessCpuNs() - cpuStart) / frames};
  state.counters["allocs/frame"] = static_cast<double>(Allocations() - before) / frames;
  state.counters["all_cpu_us"] = cost.cpuNs / 1000;
  if (keep) {
    *keep = cost;
  } else if (baseline.wallNs > 0) {
    state.counters["x_empty"] = cost.wallNs / baseline.wallNs;
    state.counters["x_empty_cpu"] = cost.cpuNs / baseline.cpuNs;
  }
}

}  // namespace bench
