// The autoplay bot: plays the levels with the pointer, as a person would.
// On each level it taps an empty spot to start, then for each movable handle
// presses on it, drags it in steps onto its zone's place on the screen and
// releases it; once the level-complete screen is up it presses the
// next-level button. It looks at the scene only to see where things are.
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

 private:
  enum class Phase { WaitScene, Settle, TapDown, TapUp, NextHandle, Dragging, Hold, Release, Check, WaitNext };

  void BeginScene(platform::Scene& scene);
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
  double levelStart_ = 0;
  std::vector<platform::Ref<game::ScoreChecker>> todo_;
  platform::Ref<game::ScoreChecker> current_;
  platform::Vec2 from_{0}, to_{0};
  int step_ = 0;
  int levelsCompleted_ = 0;
  std::string failure_;
};

}  // namespace app
