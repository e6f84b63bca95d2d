/*
 * Each behaviour looks up what it needs in Start and does nothing later if that is gone; the pan
 * works from the pointer's movement between held frames.
 */
#include "game/camera_helpers.h"

#include "game/scene_math.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"

namespace game {

void DepthTexture::Start() {
  cam = GetComponent<platform::Camera>();
  if (platform::Camera* camera = cam.Get()) camera->depthTexture = true;
}

void BasicCameraController::Reflect(platform::TypeBuilder<BasicCameraController>& t) {
  t.Base<platform::Behaviour>();
  t.Field("Speed", &BasicCameraController::Speed);
}

platform::Vec2 BasicCameraController::GetMousePos() { return InputNormalized::GetMousePos(); }

void BasicCameraController::Start() {
  _previousPos = GetMousePos();
  _tr = &transform();
}

void BasicCameraController::Update() {
  // A new press restarts the measurement, so the jump from the last release point does not pan.
  if (platform::Input::GetMouseButtonDown(0)) _previousPos = GetMousePos();
  if (!platform::Input::GetMouseButton(0)) return;
  platform::Transform* tr = _tr.Get();
  if (!tr) return;
  const platform::Vec2 p = GetMousePos();
  const platform::Vec2 d = p - _previousPos;
  platform::Vec3 v = -(tr->right() * d.x) - (tr->up() * d.y);
  // Flattened before the length is taken, so a tilted view does not slow the pan.
  v.y = 0;
  const float length = glm::length(v);
  // A still pointer gives length zero, and dividing by it would yield NaN.
  if (length > 0) {
    v /= length;
    transform().Translate(v * Speed * platform::Time::DeltaTime());
  }
  _previousPos = p;
}

}  // namespace game
