// Cost of asking whether the pointer is over the UI, on the first level with
// its settings panel open: the check a release runs while the panel is up.
// Reports the heap allocations per check once the shared result list has
// grown.
#include <benchmark/benchmark.h>

#include "common/alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "app/engine_setup.h"
#include "framework/ui/settings_handler.h"
#include "framework/ui/ui_helper.h"
#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"

namespace {

constexpr float kFrame = 1.0f / 60;

void BM_IsOnUiOverTheOpenSettingsPanel(benchmark::State& state) {
  platform::Log::SetConsoleLevel(platform::LogLevel::Warning);
  auto engine = app::CreateEngine({});
  const char* assets = std::getenv("POSEGAME_ASSETS");
  std::string error;
  engine->SetSceneList(
      platform::SceneList::Load(std::filesystem::path(assets ? assets : "assets") / "scenes" / "scenes.json", error));
  if (error.empty()) error = engine->LoadSceneNow(1);
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  platform::InputSystem& input = platform::InputSystem::Of(*engine);
  auto tap = [&](platform::Vec2 at) {
    input.PointerDown(at);
    engine->Step(kFrame);
    input.PointerUp(at);
    engine->Step(kFrame);
    engine->Step(kFrame);
  };
  for (int i = 0; i < 3; ++i) engine->Step(kFrame);
  tap({270, 300});  // starts the level
  auto* gear = engine->activeScene()->Find("LevelUI/HUD/SettingsRoot/GearButton");
  auto* panel = engine->activeScene()->Find("LevelUI/HUD/SettingsRoot/SettingsPanel");
  if (!gear || !panel) {
    state.SkipWithError("level 1 has no settings button or panel");
    return;
  }
  tap(gear->GetComponent<platform::RectTransform>()->ScreenRect().Center());
  input.PointerMove(panel->GetComponent<platform::RectTransform>()->ScreenRect().Center());
  engine->Step(kFrame);

  bool onUi = framework::ui::UiHelper::IsOnUi();
  long long allocations = 0;
  int64_t checks = 0;
  for (auto _ : state) {
    long long before = bench::Allocations();
    onUi &= framework::ui::UiHelper::IsOnUi();
    allocations += bench::Allocations() - before;
    ++checks;
  }
  state.counters["allocs_per_check"] = checks ? double(allocations) / double(checks) : 0;
  state.counters["hits"] = double(framework::ui::UiHelper::results.size());
  state.counters["on_ui"] = onUi ? 1 : 0;
}
BENCHMARK(BM_IsOnUiOverTheOpenSettingsPanel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
