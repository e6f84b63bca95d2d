// Makes a released handle ride along with its body part, keeping the offset
// it had to the body part at the release. While the handle is held (and
// before its first press) it is left where the pointer or the scene put it.
#pragma once

#include "platform/base/math.h"
#include "platform/core/transform.h"

namespace game {

class ObjectPositionLimiter : public platform::Behaviour {
 public:
  void OnMouseDown() override { isStaying = false; }
  /// Release step: from now on the handle follows the body part.
  void OnMouseUp() override;
  /// Follow step.
  void Update() override;

  bool staying() const { return isStaying; }

  static void Reflect(platform::TypeBuilder<ObjectPositionLimiter>& t);

 private:
  platform::Ref<platform::Transform> bodyPart;
  bool isStaying = false;
  platform::Vec3 posOffset{0};
};

}  // namespace game
