// Cost of the mixer: 32 voices of 16-bit clips mixed into one 10 ms buffer,
// against the floor of any mixer, a plain loop that adds 32 arrays of that
// length into one. The mixer also drains its request ring, keeps each voice's place,
// applies every voice's volume and the master volume, and clamps; the
// target is at most twice the plain loop, with no allocation per buffer.
// A second case plays every voice off its own pitch (interpolated).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "common/alloc_counter.h"
#include "platform/audio/mixer.h"

namespace {

constexpr int kBuffer = platform::Mixer::kRate / 100;  // 10 ms
constexpr int kVoices = 32;

// Clips long enough that no voice ends while the benchmark runs for a
// while; they are restarted when one does.
std::vector<std::vector<std::int16_t>> Clips() {
  std::vector<std::vector<std::int16_t>> clips(kVoices);
  for (int v = 0; v < kVoices; ++v) {
    clips[v].resize(platform::Mixer::kRate * 4);
    for (size_t i = 0; i < clips[v].size(); ++i)
      clips[v][i] = std::int16_t(std::lround(655 * std::sin(0.001f * float(i * (v + 1)))));
  }
  return clips;
}

void Mix32Voices(benchmark::State& state, bool pitched) {
  const auto clips = Clips();
  platform::Mixer mixer;
  std::vector<float> out(kBuffer);
  const auto start = [&] {
    for (int v = 0; v < kVoices; ++v) mixer.Play(clips[v], 0.8f, pitched ? 0.75f + 0.02f * float(v) : 1.0f);
  };
  start();
  mixer.Mix(out);
  long long allocations = 0, buffers = 0;
  for (auto _ : state) {
    if (mixer.activeVoices() < kVoices) {
      state.PauseTiming();
      mixer.StopAll();
      start();
      state.ResumeTiming();
    }
    const long long before = bench::Allocations();
    mixer.Mix(out);
    allocations += bench::Allocations() - before;
    ++buffers;
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.counters["voices"] = mixer.activeVoices();
  state.counters["allocs_per_buffer"] = buffers ? double(allocations) / double(buffers) : 0;
}

void BM_Mixer32VoicesOneBuffer(benchmark::State& state) { Mix32Voices(state, false); }
void BM_Mixer32PitchedVoicesOneBuffer(benchmark::State& state) { Mix32Voices(state, true); }

void BM_PlainLoopAdding32Arrays(benchmark::State& state) {
  const auto clips = Clips();
  std::vector<float> out(kBuffer);
  size_t at = 0;
  for (auto _ : state) {
    std::fill(out.begin(), out.end(), 0.0f);
    for (int v = 0; v < kVoices; ++v) {
      const std::int16_t* from = clips[v].data() + at;
      for (int i = 0; i < kBuffer; ++i) out[i] += float(from[i]);
    }
    at = (at + kBuffer) % (clips[0].size() - kBuffer);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_Mixer32VoicesOneBuffer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Mixer32PitchedVoicesOneBuffer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLoopAdding32Arrays)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
