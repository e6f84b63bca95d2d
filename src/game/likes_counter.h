// The likes number of the level-complete screen: shows 0 while the level is
// played, waits 2.5 s once the pose is complete, then runs up once per frame
// to a random target that grows with every level of the run.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/ui/graphic.h"

namespace game {

class LikesCounter : public platform::Behaviour {
 public:
  /// Build index of the scene in which a counter last started (whole run).
  static inline int32_t sceneNumber = 0;
  /// Scale of the target and of the steps; one more at every counter's start.
  static inline float likesMultiplier = 1.25f;

  /// Start step: raises the multiplier and draws the target.
  void Start() override;
  /// Count step.
  void Update() override;

  /// Seconds of LevelComplete before the count starts.
  static constexpr float kDelay = 2.5f;
  /// Range of the target before the multiplier (upper bound excluded).
  static constexpr int kMinTarget = 1150, kMaxTarget = 1250;
  /// Range of one frame's step before the multiplier (both included).
  static constexpr float kMinStep = 12, kMaxStep = 19;
  /// Game seconds between two ticks of the counting sound.
  static constexpr double kTickSoundInterval = 0.09;

  int32_t likes() const { return likesCount; }
  int32_t target() const { return maxLikesCount; }
  /// The count has reached its target (it never goes further).
  bool finished() const { return started() && likesCount >= maxLikesCount; }

  static void Reflect(platform::TypeBuilder<LikesCounter>& t) { t.Base<platform::Behaviour>(); }

 private:
  void ShowCount();

  platform::Ref<platform::RichText> likesNumber;
  int32_t likesCount = 0;
  int32_t maxLikesCount = 0;
  float time = 0;
  double lastTickSound = -kTickSoundInterval;
};

}  // namespace game
