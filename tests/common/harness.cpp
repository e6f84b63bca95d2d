/*
 * Builds an engine that moves by fixed time steps and feeds it scripted input. The pointer and key
 * helpers go through Play, which hands a row's event to the InputSystem and then steps the engine
 * by that row's frames.
 */
#include "common/harness.h"

#include <cstdlib>

#include "platform/core/camera.h"
#include "platform/setup/setup.h"

namespace testing_support {

std::filesystem::path AssetPath(const std::string& relative) {
  const char* root = std::getenv("POSEGAME_ASSETS");
  return std::filesystem::path(root ? root : "assets") / relative;
}

// dir_ is declared before dataDir_, so its path exists when the fallback is taken here.
TestEngine::TestEngine(uint64_t seed, std::filesystem::path dataDir)
    : dataDir_(dataDir.empty() ? dir_.path() : std::move(dataDir)) {
  platform::setup::RegisterComponents();
  platform::EngineOptions options;
  options.dataDir = dataDir_;
  options.seed = seed;
  engine_ = std::make_unique<platform::Engine>(std::move(options));
  platform::setup::InstallSystems(*engine_);
}

// The engine goes first, while its log capture and data folder still exist.
TestEngine::~TestEngine() { engine_.reset(); }

void TestEngine::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) engine_->Step(dt);
}

void TestEngine::StepSeconds(float seconds, float dt) {
  // The slack absorbs rounding in the summed frame times: 60 frames of 1/60 s may add up to just
  // under 1 s, and a 61st would then run.
  double end = engine_->time().time + seconds - 1e-6;
  while (engine_->time().time < end) engine_->Step(dt);
}

platform::Scene& TestEngine::NewScene(const std::string& name, int buildIndex) {
  return engine_->CreateScene(name, buildIndex);
}

void TestEngine::Wake() {
  if (engine_->activeScene()) engine_->activeScene()->WakeUp();
}

platform::InputSystem& TestEngine::input() { return platform::InputSystem::Of(*engine_); }

void TestEngine::Play(std::span<const InputStep> steps) {
  platform::InputSystem& in = input();
  for (const InputStep& step : steps) {
    switch (step.kind) {
      case InputStep::Kind::Wait:
        break;
      case InputStep::Kind::PointerDown:
        in.PointerDown(step.at);
        break;
      case InputStep::Kind::PointerMove:
        in.PointerMove(step.at);
        break;
      case InputStep::Kind::PointerUp:
        in.PointerUp(step.at);
        break;
      case InputStep::Kind::PointerUpInPlace:
        in.PointerUp(in.pointerPosition());
        break;
      case InputStep::Kind::KeyDown:
        in.KeyDown(step.key);
        break;
      case InputStep::Kind::KeyUp:
        in.KeyUp(step.key);
        break;
    }
    Step(step.frames);
  }
}

void TestEngine::MoveTo(platform::Vec2 screen, int steps) {
  const platform::Vec2 from = input().pointerPosition();
  for (int i = 1; i <= steps; ++i) {
    // The last move uses the target itself, free of interpolation rounding. From x = 0 to 120 in
    // 12 steps the pointer advances 10 pixels a frame.
    Play({script::Move(i == steps ? screen : from + (screen - from) * (float(i) / float(steps)))});
  }
}

void TestEngine::HoldKeys(const std::vector<platform::Key>& keys, int frames) {
  // The extra frame matches the release frame below, so both paths take the same time. Two keys
  // held for 5 frames use rows of 0, 5, 0 and 1 frames, 6 in all.
  if (keys.empty()) return Step(frames + 1);
  for (std::size_t i = 0; i < keys.size(); ++i) Play({script::KeyDown(keys[i], i + 1 == keys.size() ? frames : 0)});
  for (std::size_t i = 0; i < keys.size(); ++i) Play({script::KeyUp(keys[i], i + 1 == keys.size() ? 1 : 0)});
}

platform::Vec3 TestEngine::ScreenPointOf(platform::Vec3 world) {
  platform::Camera* camera = platform::Camera::Main();
  // Without a main camera the result is the zero vector, which looks like a real screen corner.
  return camera ? camera->WorldToScreenPoint(world) : platform::Vec3(0);
}

}  // namespace testing_support
