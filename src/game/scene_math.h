// Static helpers that scenes call: the world box an orthographic camera
// sees, turning an object towards a point, angle wrapping, and the pointer
// position as a fraction of the screen.
#pragma once

#include "platform/base/math.h"
#include "platform/core/camera.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"

namespace game {

class CameraExtensions {
 public:
  /// The box centred on the camera's world position, 2 x size x aspect wide,
  /// 2 x size high and flat in depth (aspect: screen width / height).
  static platform::Bounds OrthographicBounds(const platform::Camera& camera);
};

class LookAtMyTarget {
 public:
  /// Turns `object` the fraction `rotationDeltaTime` (clamped to 0..1) of the
  /// way from its rotation to the one whose forward (+Z) looks at `target`,
  /// with the world's up as up. A target at the object's own position, or
  /// straight above or below it, leaves no direction to turn to: the object
  /// keeps its rotation.
  static void LookAtThis(platform::Transform& object, platform::Vec3 target, float rotationDeltaTime);
};

class MathUtils {
 public:
  /// Angles above 180 degrees (after the remainder of a turn) come back as
  /// negative ones; negative angles are left below zero.
  static float WrapAngle(float angle);
  /// Negative angles as 360 minus their remainder of a turn (so -360 gives
  /// 360); others unchanged.
  static float UnwrapAngle(float angle);
};

class InputNormalized {
 public:
  /// The pointer as a fraction of the screen: (0, 0) bottom-left, (1, 1)
  /// top-right; (0, 0) while the screen has no size.
  static platform::Vec2 GetMousePos();
};

}  // namespace game
