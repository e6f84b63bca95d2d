// Test harness: a deterministic engine with a fixed frame time, a captured
// log and a fresh data folder, stepped frame by frame.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace testing_support {

/// A temporary folder removed when the object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

/// Path of a file under the repository's assets/ folder.
std::filesystem::path AssetPath(const std::string& relative);

}  // namespace testing_support

namespace testing_support {

/// An engine for tests: all component types registered, all systems
/// installed, a fresh data folder, seed 1, and a captured log.
class TestEngine {
 public:
  /// With `dataDir` the engine keeps its preferences and events there (to
  /// play a second run over the data of a first); otherwise in a fresh folder.
  explicit TestEngine(uint64_t seed = 1, std::filesystem::path dataDir = {});
  ~TestEngine();

  platform::Engine& engine() { return *engine_; }
  platform::LogCapture& log() { return log_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }

  /// Advances `frames` frames of `dt` seconds.
  void Step(int frames = 1, float dt = kFrame);
  /// Advances frames of `dt` until `seconds` of game time have passed.
  void StepSeconds(float seconds, float dt = kFrame);
  /// A new empty active scene, built by code; it wakes on the next Step or
  /// on Wake().
  platform::Scene& NewScene(const std::string& name = "Test", int buildIndex = 1);
  void Wake();

  // Scripted input, as the platform layer would deliver it: each helper
  // queues its events and runs the frames in which they take effect.
  platform::InputSystem& input();
  /// Presses the pointer at a screen point and runs one frame.
  void PressAt(platform::Vec2 screen);
  /// Moves the pointer to a screen point in `steps` even moves, one frame each.
  void MoveTo(platform::Vec2 screen, int steps = 1);
  /// Releases the pointer where it is and runs one frame.
  void Release();
  /// Press, one frame held, release.
  void TapAt(platform::Vec2 screen);
  void KeyDown(platform::Key key);
  void KeyUp(platform::Key key);
  /// Screen point (pixels, depth) of a world point through the main camera.
  static platform::Vec3 ScreenPointOf(platform::Vec3 world);

  static constexpr float kFrame = 1.0f / 60.0f;

 private:
  TempDir dir_;
  std::filesystem::path dataDir_;
  platform::LogCapture log_;
  std::unique_ptr<platform::Engine> engine_;
};

}  // namespace testing_support
