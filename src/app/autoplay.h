// The autoplay bot: plays the levels with the pointer, as a person would.
// Its play is one routine per scene (Autoplay::PlayLevel), which reads as
// what it does: let the menu show, tap an empty spot to start, watch the
// guide for a moment, on the run's first level open the settings and close
// them again, then for each movable handle press on it, drag it in steps
// onto its zone's place on the screen and release it; once the
// level-complete screen is up and its likes are counted, press the
// next-level button at its centre. It finds buttons by the role the scene
// declares for them and looks at the scene only to see where things are.
//
// A handle that does not end up in its zone (its limb's volume holds it
// back), or a level that does not complete in time, stops the run with one
// line naming the level and the handle.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/engine.h"
#include "platform/core/routine.h"

namespace platform {
class InputSystem;
}

namespace app {

class Autoplay {
 public:
  explicit Autoplay(platform::Engine& engine);
  ~Autoplay();
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  /// Runs the bot's routine up to its next wait, which queues the pointer
  /// events of the coming frame. Returns false once the bot has given up;
  /// failure() then says why.
  bool BeforeFrame();

  const std::string& failure() const { return failure_; }
  int levelsCompleted() const { return levelsCompleted_; }

  /// Pointer steps of one drag, one per frame.
  static constexpr int kDragSteps = 12;
  /// Game time a scene may take before the bot gives up on it.
  static constexpr float kLevelTimeout = 60;
  /// Game time the menu shows before the tap, and the guide before the first drag.
  static constexpr float kMenuSeconds = 0.6f;
  static constexpr float kGuideSeconds = 1.2f;
  /// Game time the settings panel stays open on the run's first level.
  static constexpr float kSettingsSeconds = 0.6f;
  /// Game time the counted likes stay up before the next-level press.
  static constexpr float kLikesSeconds = 0.5f;
  /// Frames after the press within which the next scene must come, or the
  /// bot presses again.
  static constexpr int kPressFrames = 30;

 private:
  /// The play of one scene; the boot scene is only waited through.
  platform::Routine PlayLevel(platform::Scene& scene);
  /// A wait of `seconds` of game time from now.
  platform::WaitUntil Seconds(float seconds);
  void Fail(const std::string& why);
  std::string LevelName() const;
  platform::InputSystem& input();
  platform::Vec2 ScreenOf(platform::Vec3 world) const;
  platform::Vec2 EmptySpot() const;
  void StopRoutine();

  platform::Engine& engine_;
  platform::Ref<platform::GameObject> sceneMarker_;  // a root of the scene being played
  double levelStart_ = 0;
  platform::Routine::Handle routine_;
  uint64_t waitFrame_ = 0;  // the frame in which the routine's wait began
  int levelsCompleted_ = 0;
  int settingsPresses_ = 0;  // presses of the settings button in this run
  std::string failure_;
};

}  // namespace app
