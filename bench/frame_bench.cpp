// A rendered frame of a level in play (the first level of the shipped scene
// list, started, through the engine's whole frame and the render system)
// against an empty frame (clear and present) on the same headless surface at
// the default window size, with the heap allocations per frame once warm.
// Every frame ends with a GPU finish, so the time includes the drawing; the
// level's "x_empty" counters give the ratio of the two (target: 3 or less;
// allocations: none).
#include <benchmark/benchmark.h>

#include "common/frame_cost.h"

#include <cstdlib>

#include "app/window_loop.h"
#include "app/engine_setup.h"
#include "platform/base/log.h"
#include "platform/graphics/render_system.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/window/window.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// One engine with the game's headless window for the whole run: both
// benchmarks draw on its surface.
struct Game {
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<app::WindowLoop> window;  // goes before the engine
  std::string error;
};

Game& TheGame() {
  static Game g = [] {
    Game out;
    platform::Log::SetConsoleLevel(platform::LogLevel::Warning);
    out.engine = app::CreateEngine({});
    app::WindowLoopOptions options;
    options.headless = true;
    // The surface of a window on a display (FRAME_BENCH_SAMPLES changes it).
    const char* samples = std::getenv("FRAME_BENCH_SAMPLES");
    options.samples = samples ? std::atoi(samples) : 4;
    out.window = app::WindowLoop::Open(*out.engine, options, out.error);
    if (!out.window) return out;
    const char* assets = std::getenv("POSEGAME_ASSETS");
    const std::filesystem::path list = std::filesystem::path(assets ? assets : "assets") / "scenes" / "scenes.json";
    out.engine->SetSceneList(platform::SceneList::Load(list, out.error));
    if (out.error.empty()) out.error = out.engine->LoadSceneNow(1);
    return out;
  }();
  return g;
}

bench::FrameCost g_empty;

void EmptyFrame(benchmark::State& state) {
  Game& g = TheGame();
  if (!g.window) {
    state.SkipWithError(g.error.c_str());
    return;
  }
  platform::Renderer& renderer = g.window->renderer();
  platform::FrameSettings settings;
  settings.drawableSize = g.window->window().DrawableSize();
  settings.pixelScale = g.window->window().PixelScale();
  const auto frame = [&] {
    renderer.BeginFrame(settings);
    renderer.EndFrame();
    g.window->Present();
    renderer.Finish();
  };
  for (int i = 0; i < 10; ++i) frame();
  bench::MeasureFrames(state, frame, &g_empty, g_empty);
}
BENCHMARK(EmptyFrame)->Unit(benchmark::kMicrosecond);

void LevelFrame(benchmark::State& state) {
  Game& g = TheGame();
  if (!g.window || !g.error.empty()) {
    state.SkipWithError(g.error.empty() ? "no headless window" : g.error.c_str());
    return;
  }
  platform::Engine& engine = *g.engine;
  const auto frame = [&] {
    g.window->BeginFrame();
    engine.Step(kFrame);
    g.window->Present();
    g.window->renderer().Finish();
  };
  // Start the level with a tap on an empty spot, and let the guide and the
  // markers come up; later frames are the level in play, warm.
  static bool started = false;
  if (!started) {
    started = true;
    for (int i = 0; i < 3; ++i) frame();
    platform::InputSystem& input = platform::InputSystem::Of(engine);
    const platform::Vec2 spot(engine.screenSize.x * 0.5f, engine.screenSize.y * 0.97f);
    input.PointerDown(spot);
    frame();
    input.PointerUp(spot);
    for (int i = 0; i < 120; ++i) frame();
  }
  bench::MeasureFrames(state, frame, nullptr, g_empty);
  state.counters["draws"] = g.window->renderer().Stats().drawCalls;
  state.counters["ui_quads"] = g.window->renderer().Stats().uiQuads;
}
BENCHMARK(LevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
