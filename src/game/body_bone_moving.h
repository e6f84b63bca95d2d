// Keeps a handle inside the volume its limb may reach: a handle outside the
// volume's bounding box is put on the nearest point of the volume's shape,
// every frame, whether or not it is being dragged. The volume is a collider
// used for its shape only; levels keep it disabled so that it neither takes
// pointer presses nor raises triggers.
#pragma once

#include "platform/core/transform.h"
#include "platform/physics/collider.h"

namespace game {

class BodyBoneMoving : public platform::Behaviour {
 public:
  /// Range step.
  void Update() override;

  platform::Transform* handle() const { return draggerObject.Get(); }
  platform::Collider* volume() const { return _constrains.Get(); }

  static void Reflect(platform::TypeBuilder<BodyBoneMoving>& t);

 private:
  platform::Ref<platform::Transform> draggerObject;
  platform::Ref<platform::Collider> _constrains;
};

}  // namespace game
