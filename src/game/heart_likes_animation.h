// The big heart of the level-complete screen: once the pose is complete its
// group flies to its place and grows, the heart pops (its cover hidden, the
// heart faded in and shaken) and sends out a spray of ten small hearts.
//
// The heart's object has a parent (the group that moves and grows) and at
// least one child (the cover hidden when the heart pops).
#pragma once

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/ui/graphic.h"

namespace game {

class HeartLikesAnimation : public platform::Behaviour {
 public:
  /// Starts the animation's routine, which waits for LevelComplete.
  void Start() override;

  // The timeline, in seconds of game time.
  static constexpr float kWaitAfterComplete = 1.4f;
  static constexpr float kFlyDelay = 0.25f;
  static constexpr float kFlySeconds = 0.75f;
  static constexpr float kGrownScale = 1.5f;
  static constexpr float kPopSeconds = 0.75f;
  static constexpr float kFirstHeartDelay = 0.35f;
  static constexpr int kSmallHearts = 10;
  static constexpr float kHeartInterval = 0.1f;

  static void Reflect(platform::TypeBuilder<HeartLikesAnimation>& t);

 private:
  platform::Routine Animate();
  platform::Routine WaitToInstantiateHearts();

  platform::Ref<platform::Image> heartImage;
  platform::Ref<platform::GameObject> fadingHeart;
  platform::Ref<platform::Transform> pointToMove;
};

/// A small heart of the spray: drifts up and away while it fades out, and is
/// left in place, invisible, at the end.
class UIHeartsFading : public platform::Behaviour {
 public:
  void Start() override;

  static constexpr float kDelay = 0.5f;
  static constexpr float kSeconds = 1.5f;
  // The drift, in canvas units.
  static constexpr float kMinDx = -200, kMaxDx = 150, kMinDy = 75, kMaxDy = 225;

  static void Reflect(platform::TypeBuilder<UIHeartsFading>& t) { t.Base<platform::Behaviour>(); }

 private:
  platform::Ref<platform::Image> image;
};

}  // namespace game
