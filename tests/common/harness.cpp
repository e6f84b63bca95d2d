#include "common/harness.h"

#include <cstdlib>
#include <random>

namespace testing_support {

TempDir::TempDir() {
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() / ("posegame-test-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path AssetPath(const std::string& relative) {
  const char* root = std::getenv("POSEGAME_ASSETS");
  return std::filesystem::path(root ? root : "assets") / relative;
}

}  // namespace testing_support

#include "app/engine_setup.h"
#include "platform/core/camera.h"

namespace testing_support {

TestEngine::TestEngine(uint64_t seed, std::filesystem::path dataDir)
    : dataDir_(dataDir.empty() ? dir_.path() : std::move(dataDir)) {
  platform::EngineOptions options;
  options.dataDir = dataDir_;
  options.seed = seed;
  engine_ = app::CreateEngine(options);
}

TestEngine::~TestEngine() { engine_.reset(); }

void TestEngine::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) engine_->Step(dt);
}

void TestEngine::StepSeconds(float seconds, float dt) {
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

void TestEngine::PressAt(platform::Vec2 screen) {
  input().PointerDown(screen);
  Step();
}

void TestEngine::MoveTo(platform::Vec2 screen, int steps) {
  platform::Vec2 from = input().pointerPosition();
  for (int i = 1; i <= steps; ++i) {
    input().PointerMove(from + (screen - from) * (float(i) / float(steps)));
    Step();
  }
}

void TestEngine::Release() {
  input().PointerUp(input().pointerPosition());
  Step();
}

void TestEngine::TapAt(platform::Vec2 screen) {
  PressAt(screen);
  Release();
}

void TestEngine::KeyDown(platform::Key key) {
  input().KeyDown(key);
  Step();
}

void TestEngine::KeyUp(platform::Key key) {
  input().KeyUp(key);
  Step();
}

platform::Vec3 TestEngine::ScreenPointOf(platform::Vec3 world) {
  platform::Camera* camera = platform::Camera::Main();
  return camera ? camera->WorldToScreenPoint(world) : platform::Vec3(0);
}

}  // namespace testing_support
