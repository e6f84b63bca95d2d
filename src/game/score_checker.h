// A target zone of the pose: a trigger volume that counts whether its own
// handle is inside. The zones of a level share one count; when it reaches
// four, the pose is complete: the game state becomes LevelComplete, the
// zones lock their handles and glide them onto the zone centres.
//
// A zone is placed in the scene below its handle, where the handle must end
// up; when it is created it takes that handle and detaches itself, so it
// stays put while the handle moves.
#pragma once

#include <cstdint>

#include "game/object_dragger.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween.h"

namespace game {

class ScoreChecker : public platform::Behaviour {
 public:
  /// Zones holding their own handle, shared by every zone of the process.
  static inline int32_t numberOfTriggered = 0;
  /// The pose has been completed.
  static inline bool isAllInside = false;
  /// Zones needed at once, however many the level has.
  static constexpr int32_t kCompletionThreshold = 4;

  /// Creation step: resets the shared values, finds the handle, detaches.
  void Awake() override;
  /// Start step: resets the shared values again.
  void Start() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;
  void OnTriggerStay(platform::Collider& other) override;
  /// Pull step.
  void Update() override;

  ObjectDragger* handle() const { return realObjectDragger.Get(); }
  bool inside() const { return isInside; }

  static void Reflect(platform::TypeBuilder<ScoreChecker>& t);

 private:
  bool IsOwnHandle(const platform::Collider& other) const;

  platform::Ref<ObjectDragger> realObjectDragger;
  bool isInside = false;
  bool isDisabled = false;
};

}  // namespace game
