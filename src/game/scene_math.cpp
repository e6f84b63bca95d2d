/*
 * Stateless helpers that read the screen size anew at each call and fall back to a fixed result
 * where a division or a direction would be undefined.
 */
#include "game/scene_math.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace game {

platform::Bounds CameraExtensions::OrthographicBounds(const platform::Camera& camera) {
  const platform::Vec2 screen = platform::Engine::Current().screenSize;
  // A screen without height counts as square. At 1920 x 1080 and size 5 the half extents come to
  // about 8.89 and 5.
  const float aspect = screen.y > 0 ? screen.x / screen.y : 1.0f;
  const float height = 2 * camera.orthographicSize;
  return {camera.transform().position(), platform::Vec3(height * aspect * 0.5f, height * 0.5f, 0)};
}

void LookAtMyTarget::LookAtThis(platform::Transform& object, platform::Vec3 target, float rotationDeltaTime) {
  const platform::Vec3 forward = target - object.position();
  // Normalising a vector of zero length would put NaN into the rotation.
  if (glm::length(forward) <= 1e-6f) return;
  const platform::Vec3 f = glm::normalize(forward);
  const platform::Vec3 side = glm::cross(platform::Vec3(0, 1, 0), f);
  if (glm::length(side) <= 1e-6f) return;
  const platform::Vec3 r = glm::normalize(side);
  // The columns are right, up and forward; the second cross product makes up perpendicular to both
  // others even when the target is higher or lower.
  const platform::Mat4 basis(platform::Vec4(r, 0), platform::Vec4(glm::cross(f, r), 0), platform::Vec4(f, 0),
                             platform::Vec4(0, 0, 0, 1));
  const platform::Quat look = glm::quat_cast(basis);
  object.SetRotation(glm::slerp(object.rotation(), look, std::clamp(rotationDeltaTime, 0.0f, 1.0f)));
}

float MathUtils::WrapAngle(float angle) {
  const float a = std::fmod(angle, 360.0f);
  // 270 gives -90, 540 gives 180, and -270 stays, since fmod keeps the sign.
  return a > 180 ? a - 360 : a;
}

float MathUtils::UnwrapAngle(float angle) {
  if (angle >= 0) return angle;
  return 360 - std::fmod(-angle, 360.0f);
}

platform::Vec2 InputNormalized::GetMousePos() {
  const platform::Vec2 screen = platform::Engine::Current().screenSize;
  if (screen.x <= 0 || screen.y <= 0) return platform::Vec2(0);
  return platform::Input::mousePosition() / screen;
}

}  // namespace game
