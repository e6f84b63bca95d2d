// 10,000 move tweens per frame against tweeny driving the same property:
// the same 10,000 objects in one scene, each gliding its world position with
// an OutQuad ease, once by the engine's tween runner and once by tweeny
// tweens stepped in a loop that writes the positions back, both inside the
// engine's frame and timed inside the same benchmark. Target: "x_tweeny"
// (the ratio of the medians) at most 1.
#include <benchmark/benchmark.h>

#include <tweeny/tweeny.h>

#include "common/frame_cost.h"

#include <vector>

#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/tween/tween.h"

namespace {

using namespace platform;
constexpr int kCount = 10000;
constexpr float kFrame = 1.0f / 60;
constexpr float kDuration = 1000;  // seconds: no tween ends while measured

void Tweens10k(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Warning);
  Engine engine;
  TweenSystem::Of(engine);
  Scene& scene = engine.CreateScene("Bench", 1);
  std::vector<Transform*> targets;
  for (int i = 0; i < kCount; ++i) targets.push_back(&scene.CreateObject("Glider").transform());
  scene.WakeUp();
  const auto end = [](int i) { return Vec3(static_cast<float>(i % 100), static_cast<float>(i / 100), 1); };

  for (int i = 0; i < kCount; ++i) Tweens::Move(*targets[i], end(i), kDuration).SetEase(Ease::OutQuad);
  const auto ours = [&] { engine.Step(kFrame); };
  for (int i = 0; i < 30; ++i) ours();
  bench::FrameTimes oursTimes, tweenyTimes;
  const long long before = bench::Allocations();
  for (auto _ : state) oursTimes.Time(ours);
  state.counters["allocs/frame"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
  for (Transform* t : targets) Tweens::Kill(*t);

  using Glide = tweeny::tween<float, float, float>;
  std::vector<Glide> glides;
  glides.reserve(kCount);
  for (int i = 0; i < kCount; ++i) {
    const Vec3 from = targets[i]->position(), to = end(i);
    glides.push_back(tweeny::from(from.x, from.y, from.z)
                         .to(to.x, to.y, to.z)
                         .during(static_cast<int>(kDuration * 1000))
                         .via(tweeny::easing::quadraticOut));
  }
  const auto theirs = [&] {
    engine.Step(kFrame);
    for (int i = 0; i < kCount; ++i) {
      const auto p = glides[i].step(16);
      targets[i]->SetPosition({p[0], p[1], p[2]});
    }
  };
  for (int i = 0; i < 30; ++i) theirs();
  tweenyTimes.TimeRepeatedly(theirs, state.iterations());

  state.counters["ours_us"] = oursTimes.MedianNs() / 1000;
  state.counters["tweeny_us"] = tweenyTimes.MedianNs() / 1000;
  state.counters["x_tweeny"] = tweenyTimes.MedianNs() > 0 ? oursTimes.MedianNs() / tweenyTimes.MedianNs() : 0;
}
BENCHMARK(Tweens10k)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
