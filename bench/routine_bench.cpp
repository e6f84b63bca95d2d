// The cost of resuming a routine against its two references: a call through
// std::function (what a per-frame callback costs) and a bare C++20
// coroutine resumed from a vector of handles (the floor for any coroutine
// scheduler). 1,000 routines of one behaviour each wait one frame at a time;
// a resume's cost is the engine step with them minus the same step without
// them (timed inside the same benchmark), per routine. Target: "ns/resume"
// at most twice the std::function call's "ns/call".
#include <benchmark/benchmark.h>

#include "common/frame_cost.h"

#include <coroutine>
#include <functional>
#include <vector>

#include "platform/base/log.h"
#include "platform/core/engine.h"

namespace {

using namespace platform;
constexpr int kCount = 1000;
constexpr float kFrame = 1.0f / 60;

class Ticker : public Behaviour {
 public:
  long long ticks = 0;
  Routine Tick() {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  }
};

void RoutineResume(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Warning);
  auto& registry = TypeRegistry::Instance();
  if (!registry.Find<Ticker>()) registry.Register<Ticker>("Ticker");
  Engine engine;
  Scene& scene = engine.CreateScene("Bench", 1);
  Ticker& ticker = scene.CreateObject("Ticker").AddComponent<Ticker>();
  scene.WakeUp();
  for (int i = 0; i < kCount; ++i) ticker.StartRoutine(ticker.Tick());
  const auto step = [&] { engine.Step(kFrame); };
  for (int i = 0; i < 100; ++i) step();
  bench::FrameTimes with, without;
  for (auto _ : state) with.Time(step);
  ticker.StopAllRoutines();
  for (int i = 0; i < 100; ++i) step();
  without.TimeRepeatedly(step, state.iterations());
  const double perResume = (with.MedianNs() - without.MedianNs()) / kCount;
  state.counters["ns/resume"] = perResume;
  state.counters["step_us"] = without.MedianNs() / 1000;
  benchmark::DoNotOptimize(ticker.ticks);
}
BENCHMARK(RoutineResume)->Unit(benchmark::kMicrosecond);

void StdFunctionCall(benchmark::State& state) {
  long long ticks = 0;
  std::vector<std::function<void()>> calls;
  for (int i = 0; i < kCount; ++i) calls.emplace_back([&ticks] { ++ticks; });
  const auto round = [&] {
    for (auto& call : calls) call();
    benchmark::ClobberMemory();
  };
  bench::FrameTimes times;
  for (auto _ : state) times.Time(round);
  state.counters["ns/call"] = times.MedianNs() / kCount;
  benchmark::DoNotOptimize(ticks);
}
BENCHMARK(StdFunctionCall)->Unit(benchmark::kMicrosecond);

struct Bare {
  struct promise_type {
    Bare get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {}
  };
  std::coroutine_handle<promise_type> handle;
};

Bare Count(long long& ticks) {
  for (;;) {
    ++ticks;
    co_await std::suspend_always{};
  }
}

void BareCoroutine(benchmark::State& state) {
  long long ticks = 0;
  std::vector<std::coroutine_handle<Bare::promise_type>> handles;
  for (int i = 0; i < kCount; ++i) handles.push_back(Count(ticks).handle);
  const auto round = [&] {
    for (auto h : handles) h.resume();
    benchmark::ClobberMemory();
  };
  bench::FrameTimes times;
  for (auto _ : state) times.Time(round);
  state.counters["ns/resume"] = times.MedianNs() / kCount;
  for (auto h : handles) h.destroy();
  benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BareCoroutine)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
