#include "game/body_bone_moving.h"

namespace game {

void BodyBoneMoving::Reflect(platform::TypeBuilder<BodyBoneMoving>& t) {
  t.Base<platform::Behaviour>();
  t.Field("draggerObject", &BodyBoneMoving::draggerObject);
  t.Field("_constrains", &BodyBoneMoving::_constrains);
}

// The inside test is the bounding box while the correction is the shape, so
// a handle inside the box of a sphere but outside the sphere stays put.
void BodyBoneMoving::Update() {
  platform::Transform* handle = draggerObject.Get();
  platform::Collider* volume = _constrains.Get();
  if (!handle || !volume) return;
  platform::Vec3 p = handle->position();
  if (volume->bounds().Contains(p)) return;
  handle->SetPosition(volume->ClosestPoint(p));
}

}  // namespace game
