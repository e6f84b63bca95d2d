// Rendered frames of the shipped levels as they are played: each level of
// the scene list started with a tap and in play, and the first level just
// after its completion (fireworks, likes, heart), through the engine's whole
// frame, the render system and the window's present, on the game's
// headless surface with the multisampling that headless play uses (none;
// FRAME_BENCH_SAMPLES=4 gives a window's). Each against an empty frame
// (clear and present) on the same surface, timed inside the same benchmark:
// "x_empty" is the ratio of the medians (target: 3 or less), with the heap
// allocations per frame (target: none) and the process's memory.
#include <benchmark/benchmark.h>

#include "common/frame_cost.h"

#include <cstdlib>
#include <memory>

#include "app/autoplay.h"
#include "app/engine_setup.h"
#include "app/window_loop.h"
#include "platform/base/log.h"
#include "platform/graphics/render_system.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/window/window.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// One engine with the game's headless window for the whole run (a process
// opens one window): every benchmark draws on its surface.
struct Game {
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<app::WindowLoop> window;  // goes before the engine
  std::string error;

  void Frame() {
    window->BeginFrame();
    engine->Step(kFrame);
    window->Present();
  }
  void EmptyFrame() {
    platform::Renderer& renderer = window->renderer();
    platform::FrameSettings settings;
    settings.drawableSize = window->window().DrawableSize();
    settings.pixelScale = window->window().PixelScale();
    renderer.BeginFrame(settings);
    renderer.EndFrame();
    window->Present();
  }
  /// Loads the level of that build index and starts it with a tap on an
  /// empty spot; the guide and the markers come up in the frames after.
  void StartLevel(int buildIndex) {
    error = engine->LoadSceneNow(buildIndex);
    if (!error.empty()) return;
    for (int i = 0; i < 3; ++i) Frame();
    platform::InputSystem& input = platform::InputSystem::Of(*engine);
    const platform::Vec2 spot(engine->screenSize.x * 0.5f, engine->screenSize.y * 0.97f);
    input.PointerDown(spot);
    Frame();
    input.PointerUp(spot);
    for (int i = 0; i < 120; ++i) Frame();
  }
};

std::unique_ptr<Game>& GameSlot() {
  static std::unique_ptr<Game> g;
  return g;
}

Game& TheGame() {
  std::unique_ptr<Game>& g = GameSlot();
  if (g) return *g;
  g = std::make_unique<Game>();
  platform::Log::SetConsoleLevel(platform::LogLevel::Warning);
  g->engine = app::CreateEngine({});
  app::WindowLoopOptions options;
  options.headless = true;
  if (const char* samples = std::getenv("FRAME_BENCH_SAMPLES")) options.samples = std::atoi(samples);
  g->window = app::WindowLoop::Open(*g->engine, options, g->error);
  if (!g->window) return *g;
  const char* assets = std::getenv("POSEGAME_ASSETS");
  const std::filesystem::path list = std::filesystem::path(assets ? assets : "assets") / "scenes" / "scenes.json";
  g->engine->SetSceneList(platform::SceneList::Load(list, g->error));
  return *g;
}

void Measure(benchmark::State& state, Game& g) {
  bench::MeasureAgainstEmpty(
      state, [&] { g.Frame(); }, [&] { g.EmptyFrame(); });
  g.Frame();  // the counts of a level frame, not of the empty frames last timed
  state.counters["draws"] = g.window->renderer().Stats().drawCalls;
  state.counters["triangles"] = g.window->renderer().Stats().triangles;
  state.counters["ui_quads"] = g.window->renderer().Stats().uiQuads;
}

/// The level of build index `range(0)`, in play.
void LevelFrame(benchmark::State& state) {
  Game& g = TheGame();
  if (g.window && g.error.empty()) g.StartLevel(static_cast<int>(state.range(0)));
  if (!g.window || !g.error.empty()) {
    state.SkipWithError(g.error.empty() ? "no headless window" : g.error.c_str());
    return;
  }
  Measure(state, g);
}
BENCHMARK(LevelFrame)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

/// The first level once the bot has solved it: the celebration's frames.
void CompletedLevelFrame(benchmark::State& state) {
  Game& g = TheGame();
  if (g.window && g.error.empty()) g.error = g.engine->LoadSceneNow(1);
  if (!g.window || !g.error.empty()) {
    state.SkipWithError(g.error.empty() ? "no headless window" : g.error.c_str());
    return;
  }
  app::Autoplay bot(*g.engine);
  for (int i = 0; i < 3600 && bot.levelsCompleted() == 0; ++i) {
    if (!bot.BeforeFrame()) break;
    g.Frame();
  }
  if (bot.levelsCompleted() == 0) {
    state.SkipWithError(bot.failure().empty() ? "the bot did not complete level 1" : bot.failure().c_str());
    return;
  }
  for (int i = 0; i < 20; ++i) g.Frame();  // the fireworks and the likes card are under way
  Measure(state, g);
}
BENCHMARK(CompletedLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// The game is closed before the program exits, as the game's own main closes
// it: left to the destructors of statics at exit, it was closed after some of
// what it uses was gone, and the driver's frees corrupted the heap.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  GameSlot().reset();
  return 0;
}
