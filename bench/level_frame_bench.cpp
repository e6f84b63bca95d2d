// Cost of one frame of a level in play, without rendering: the first level
// with its four handles, four zones and four limb solvers, and the player
// dragging a hand back and forth. Reports the heap allocations per frame
// once the frame is warm; the target is none. The scaling run plays the
// same level with 1, 10, 100 and 300 characters (copies of the level's
// character beside it, each with its handles, zones, limb solvers and
// trigger volumes): the target is no more than linear growth, 300
// characters at most 300 times one.
#include <benchmark/benchmark.h>

#include "common/frame_cost.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "app/engine_setup.h"
#include "platform/base/log.h"
#include "platform/core/camera.h"
#include "platform/input/input.h"

namespace {

constexpr float kFrame = 1.0f / 60;

std::filesystem::path SceneList() {
  const char* assets = std::getenv("POSEGAME_ASSETS");
  return std::filesystem::path(assets ? assets : "assets") / "scenes" / "scenes.json";
}

void LevelLogic(benchmark::State& state) {
  platform::Log::SetConsoleLevel(platform::LogLevel::Warning);
  auto engine = app::CreateEngine({});
  std::string error;
  engine->SetSceneList(platform::SceneList::Load(SceneList(), error));
  if (error.empty()) error = engine->LoadSceneNow(1);
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  platform::InputSystem& input = platform::InputSystem::Of(*engine);
  auto step = [&] { engine->Step(kFrame); };
  for (int i = 0; i < 3; ++i) step();
  input.PointerDown({270, 940});  // start the level with a tap above the figure
  step();
  input.PointerUp({270, 940});
  step();

  platform::GameObject* character = engine->activeScene()->Find("Character");
  if (!character) {
    state.SkipWithError("level 1 has no character");
    return;
  }
  // Copies stand in a row behind the character, out of the pointer's way.
  const int characters = static_cast<int>(state.range(0));
  for (int i = 1; i < characters; ++i) {
    const platform::Vec3 offset(static_cast<float>((i % 20) - 10) * 3.0f, static_cast<float>(i / 20) * 4.0f, -20.0f);
    engine->Instantiate(*character, character->transform().position() + offset, character->transform().rotation(),
                        character->transform().parent());
  }
  step();

  // Grab the left hand and swing it between two points short of its zone.
  platform::Camera* camera = platform::Camera::Main();
  platform::GameObject* handle = engine->activeScene()->Find("Character/Handles/Hand_L");
  platform::GameObject* hand = engine->activeScene()->Find("Character/Body/Torso/Arm_L/Elbow_L/Hand_L");
  if (!camera || !handle || !hand) {
    state.SkipWithError("level 1 has no camera or no left hand handle");
    return;
  }
  platform::Vec3 rest = handle->transform().position();
  platform::Vec2 a(camera->WorldToScreenPoint(rest));
  platform::Vec2 b(camera->WorldToScreenPoint(rest + platform::Vec3(0.3f, 0.6f, 0)));
  input.PointerDown(a);
  step();
  int frame = 0;
  auto drag = [&] {
    float t = float(frame++ % 60) / 59;
    float s = t < 0.5f ? t * 2 : 2 - t * 2;
    input.PointerMove(a + (b - a) * s);
    step();
  };
  for (int i = 0; i < 240; ++i) drag();

  long long allocations = 0;
  int64_t frames = 0;
  bench::FrameTimes times;
  for (auto _ : state) {
    long long before = bench::Allocations();
    times.Time(drag);
    allocations += bench::Allocations() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0;
  state.counters["frame_us"] = times.MedianNs() / 1000;
  state.counters["characters"] = characters;
  // 1 when the limb kept up with the dragged handle (a check that the work was done).
  state.counters["hand_on_handle"] =
      glm::distance(hand->transform().position(), handle->transform().position()) < 0.01f ? 1 : 0;
}
BENCHMARK(LevelLogic)->Arg(1)->Arg(10)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
