// Cameras: perspective or orthographic projection of the world onto the
// screen. Screen points are pixels from the bottom-left corner of the screen,
// with z the depth in front of the camera in world units. A camera looks
// along its local -Z axis with +Y up.
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"

namespace platform {

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
};

class Camera : public Behaviour {
 public:
  bool orthographic = false;
  float fieldOfView = 60;      // vertical, degrees
  float orthographicSize = 5;  // half the view's height in world units
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  bool mainCamera = true;     // candidates for Main()
  bool depthTexture = false;  // render a depth texture for shaders that read scene depth

  /// The first enabled main camera of the loaded scenes, or nullptr.
  static Camera* Main();

  float aspect() const;
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;

  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Ray ScreenPointToRay(Vec2 screen) const;

  static void Reflect(TypeBuilder<Camera>& t);
};

}  // namespace platform
