// Test harness: a deterministic engine with a fixed frame time, a captured
// log and a fresh data folder, stepped frame by frame, and the one way tests
// script the pointer and keys: tables of steps, each an input event followed
// by the frames it takes effect in.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace testing_support {

/// Path of a file under the repository's assets/ folder.
std::filesystem::path AssetPath(const std::string& relative);

/// One row of a scripted input table: an event queued for the next frame,
/// then `frames` frames stepped. With 0 frames the next row's event lands in
/// the same frame (within the input system's one-change-per-frame rule).
struct InputStep {
  enum class Kind : std::uint8_t { Wait, PointerDown, PointerMove, PointerUp, PointerUpInPlace, KeyDown, KeyUp };
  Kind kind = Kind::Wait;
  platform::Vec2 at{0};
  platform::Key key = platform::Key::Space;
  int frames = 1;
};

namespace script {
inline InputStep Down(platform::Vec2 at, int frames = 1) { return {InputStep::Kind::PointerDown, at, {}, frames}; }
inline InputStep Move(platform::Vec2 at, int frames = 1) { return {InputStep::Kind::PointerMove, at, {}, frames}; }
inline InputStep Up(platform::Vec2 at, int frames = 1) { return {InputStep::Kind::PointerUp, at, {}, frames}; }
/// Releases the pointer where it is.
inline InputStep Up() { return {InputStep::Kind::PointerUpInPlace, {}, {}, 1}; }
inline InputStep KeyDown(platform::Key key, int frames = 1) { return {InputStep::Kind::KeyDown, {}, key, frames}; }
inline InputStep KeyUp(platform::Key key, int frames = 1) { return {InputStep::Kind::KeyUp, {}, key, frames}; }
inline InputStep Wait(int frames) { return {InputStep::Kind::Wait, {}, {}, frames}; }
}  // namespace script

/// An engine for tests: the platform's component types registered (test
/// programs above the platform layer register every layer's in their main),
/// the platform systems installed, a fresh data folder, seed 1, and a
/// captured log.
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

  // Scripted input, as the platform layer would deliver it.
  platform::InputSystem& input();
  /// Plays a table of steps, row by row.
  void Play(std::span<const InputStep> steps);
  void Play(std::initializer_list<InputStep> steps) { Play(std::span(steps.begin(), steps.size())); }
  /// Presses the pointer at a screen point and runs one frame.
  void PressAt(platform::Vec2 screen) { Play({script::Down(screen)}); }
  /// Moves the pointer to a screen point in `steps` even moves, one frame each.
  void MoveTo(platform::Vec2 screen, int steps = 1);
  /// Releases the pointer at a screen point and runs one frame.
  void ReleaseAt(platform::Vec2 screen) { Play({script::Up(screen)}); }
  /// Releases the pointer where it is and runs one frame.
  void Release() { Play({script::Up()}); }
  /// Press, one frame held, release, one frame.
  void TapAt(platform::Vec2 screen) { Play({script::Down(screen), script::Up(screen)}); }
  void KeyDown(platform::Key key) { Play({script::KeyDown(key)}); }
  void KeyUp(platform::Key key) { Play({script::KeyUp(key)}); }
  /// A key pressed for one frame, then released; the release lands in the next frame.
  void TapKey(platform::Key key) { Play({script::KeyDown(key), script::KeyUp(key)}); }
  /// Holds `keys` together for `frames` frames, then lets them go in one frame.
  void HoldKeys(const std::vector<platform::Key>& keys, int frames);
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
