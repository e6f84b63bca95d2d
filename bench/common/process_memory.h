// The process's memory as the kernel counts it (/proc/self/status), for the
// benchmarks' memory counters: resident set now and at its peak, and the
// part of the anonymous memory that did not come through operator new,
// which in a rendering process is mostly the GL driver's (its command
// buffers, copies of textures and buffers, the software rasterizer's tiles).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "common/alloc_counter.h"

namespace bench {

struct ProcessMemory {
  double rssMb = 0, peakRssMb = 0, anonMb = 0;
};

inline ProcessMemory ReadProcessMemory() {
  ProcessMemory m;
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return m;
  char line[256];
  while (std::fgets(line, sizeof line, f)) {
    long kb = 0;
    if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1)
      m.rssMb = static_cast<double>(kb) / 1024;
    else if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1)
      m.peakRssMb = static_cast<double>(kb) / 1024;
    else if (std::sscanf(line, "RssAnon: %ld kB", &kb) == 1)
      m.anonMb = static_cast<double>(kb) / 1024;
  }
  std::fclose(f);
  return m;
}

/// Adds "rss_mb", "peak_rss_mb", "own_heap_mb" (live through operator new)
/// and "driver_mb" (anonymous memory beyond that) to the benchmark.
inline void ReportMemory(benchmark::State& state) {
  const ProcessMemory m = ReadProcessMemory();
  const double ownMb = static_cast<double>(LiveBytes()) / (1024.0 * 1024.0);
  state.counters["rss_mb"] = m.rssMb;
  state.counters["peak_rss_mb"] = m.peakRssMb;
  state.counters["own_heap_mb"] = ownMb;
  state.counters["driver_mb"] = m.anonMb > ownMb ? m.anonMb - ownMb : 0;
}

}  // namespace bench
