/*
 * Converts points between world space and screen pixels. ViewMatrix and ProjectionMatrix are
 * rebuilt on each call from the transform, the fields and the engine's screen size, so nothing
 * here goes stale. WorldToScreenPoint goes through both matrices, while ScreenToWorldPoint undoes
 * the projection by hand from a depth, and ScreenPointToRay builds on it.
 */
#include "platform/core/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"

namespace platform {

void Camera::Reflect(TypeBuilder<Camera>& t) {
  t.Base<Behaviour>();
  t.Field("orthographic", &Camera::orthographic);
  t.Field("fieldOfView", &Camera::fieldOfView);
  t.Field("orthographicSize", &Camera::orthographicSize);
  t.Field("nearClipPlane", &Camera::nearClipPlane);
  t.Field("farClipPlane", &Camera::farClipPlane);
  t.Field("backgroundColor", &Camera::backgroundColor);
  t.Field("mainCamera", &Camera::mainCamera);
}

Camera* Camera::Main() {
  // The active scene is listed before the persistent one, so its cameras win.
  for (Scene* scene : Engine::Current().loadedScenes())
    for (Camera* cam : scene->FindObjectsOfType<Camera>())
      if (cam->mainCamera && cam->IsActiveAndEnabled()) return cam;
  return nullptr;
}

float Camera::aspect() const {
  Vec2 s = engine().screenSize;
  return s.y > 0 ? s.x / s.y : 1.0f;
}

Mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  // Scale is left out, so scaling the object does not distort the view.
  Mat4 world = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix() const {
  if (orthographic) {
    float h = orthographicSize, w = orthographicSize * aspect();
    return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec4 view = ViewMatrix() * Vec4(world, 1);
  Vec4 clip = ProjectionMatrix() * view;
  // An orthographic projection keeps w at 1, so only perspective needs the divide.
  Vec2 ndc = orthographic || clip.w == 0 ? Vec2(clip) : Vec2(clip) / clip.w;
  Vec2 size = engine().screenSize;
  return {(ndc.x + 1) * 0.5f * size.x, (ndc.y + 1) * 0.5f * size.y, -view.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Vec2 size = engine().screenSize;
  float nx = size.x > 0 ? screen.x / size.x * 2 - 1 : 0;
  float ny = size.y > 0 ? screen.y / size.y * 2 - 1 : 0;
  // Half the view's height at this depth: 60 degrees at depth 10 gives tan(30 degrees) * 10, about
  // 5.77. Orthographic height ignores depth.
  float halfH = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f) * screen.z;
  Vec3 view(nx * halfH * aspect(), ny * halfH, -screen.z);
  return Vec3(glm::inverse(ViewMatrix()) * Vec4(view, 1));
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  Vec3 nearPoint = ScreenToWorldPoint({screen, nearClipPlane});
  // One unit deeper on the same pixel, so the difference is never zero when normalized.
  Vec3 farPoint = ScreenToWorldPoint({screen, nearClipPlane + 1});
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

}  // namespace platform
