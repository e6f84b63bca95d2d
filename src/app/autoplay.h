// The autoplay bot: plays the levels with the pointer, as a person would.
// On each level it lets the menu show, taps an empty spot to start, watches
// the guide for a moment, then for each movable handle presses on it, drags
// it in steps onto its zone's place on the screen and releases it; once the
// level-complete screen is up and its likes are counted it presses the
// next-level button with the pointer, at the button's centre. It looks at
// the scene only to see where things are.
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

namespace game {
class ScoreChecker;
}
namespace platform {
class Button;
}

namespace app {

class Autoplay {
 public:
  explicit Autoplay(platform::Engine& engine);

  /// Queues the pointer events of the coming frame and presses buttons.
  /// Returns false once the bot has given up; failure() then says why.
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
  enum class Phase {
    WaitScene, Settle, TapDown, TapUp, Watch, SettingsDown, SettingsUp, ShowSettings, NextHandle, Dragging, Hold, Release, Check,
    WaitNext, ShowLikes, PressNext, ReleaseNext, Pressed
  };

  void BeginScene(platform::Scene& scene);
  /// Puts the pointer down at the button's centre (the release comes in the
  /// phase returned) or, without a button, returns `missing`.
  Phase PressDown(const platform::Button* button, Phase release, Phase missing);
  /// The zones of the scene that have a movable handle, in scene order.
  void PlanHandles();
  bool Fail(const std::string& why);
  std::string LevelName() const;
  platform::Vec2 ScreenOf(platform::Vec3 world) const;
  platform::Vec2 EmptySpot() const;

  platform::Engine& engine_;
  Phase phase_ = Phase::WaitScene;
  platform::Ref<platform::GameObject> sceneMarker_;
  int wait_ = 0;
  double until_ = 0;  // game time at which a timed phase ends
  double levelStart_ = 0;
  std::vector<platform::Ref<game::ScoreChecker>> todo_;
  platform::Ref<game::ScoreChecker> current_;
  platform::Vec2 from_{0}, to_{0};
  int step_ = 0;
  int levelsCompleted_ = 0;
  int settingsPresses_ = 0;  // presses of the settings button in this run
  std::string failure_;
};

}  // namespace app
