// Camera behaviours a scene can carry: one that asks its camera for a depth
// texture, and a pointer-driven pan over the ground plane.
#pragma once

#include "platform/base/math.h"
#include "platform/core/camera.h"
#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace game {

/// Switches on the depth texture of the camera on its object, for shaders
/// that read the scene's depth.
class DepthTexture : public platform::Behaviour {
 public:
  void Start() override;

  static void Reflect(platform::TypeBuilder<DepthTexture>& t) { t.Base<platform::Behaviour>(); }

 private:
  platform::Ref<platform::Camera> cam;
};

/// While the pointer is held, pans its object across the horizontal plane,
/// opposite to the pointer's motion, at a constant `Speed` (world units per
/// second); how far the pointer moves sets only the direction.
class BasicCameraController : public platform::Behaviour {
 public:
  void Start() override;
  /// Pan step.
  void Update() override;

  float Speed = 1;

  /// The pointer as a fraction of the screen.
  static platform::Vec2 GetMousePos();

  static void Reflect(platform::TypeBuilder<BasicCameraController>& t);

 private:
  platform::Ref<platform::Transform> _tr;
  platform::Vec2 _previousPos{0};
};

}  // namespace game
