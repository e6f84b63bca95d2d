/*
 * Four independent behaviours for guidance and the pointer. The marker and the axis mover act
 * every frame, while the hand and the cursor do their work once in Start. References that are not
 * set are skipped.
 */
#include "game/guide_helpers.h"

#include "platform/base/log.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/graphics/render_system.h"
#include "platform/input/input.h"

namespace game {

void UIDraggableObjectShow::Reflect(platform::TypeBuilder<UIDraggableObjectShow>& t) {
  t.Base<platform::Behaviour>();
  t.Field("draggableObject", &UIDraggableObjectShow::draggableObject);
}

// Projects the handle through the main camera anew each frame, so the marker follows both handle
// and camera movement; without either it stays where it was.
void UIDraggableObjectShow::Update() {
  platform::GameObject* handle = draggableObject.Get();
  platform::Camera* camera = platform::Camera::Main();
  if (!handle || !camera) return;
  transform().SetPosition(camera->WorldToScreenPoint(handle->transform().position()));
}

void FollowHand::Reflect(platform::TypeBuilder<FollowHand>& t) {
  t.Base<platform::Behaviour>();
  t.Field("_view", &FollowHand::_view);
}

void FollowHand::Start() {
  if (platform::RectTransform* view = _view.Get()) view->gameObject().SetActive(false);
}

void DraggableObjectMoving::Update() {
  const float dt = platform::Time::DeltaTime();
  // Scaled by frame time, so speed does not depend on frame rate: an axis at 0.5 over a 0.02 s
  // frame moves 0.01 units.
  const platform::Vec3 delta(platform::Input::GetAxis("Horizontal") * dt, platform::Input::GetAxis("Vertical") * dt, 0);
  // Even a zero move through a parent's inverse can nudge the position.
  if (delta != platform::Vec3(0)) transform().Translate(delta);
}

void UICursor::Reflect(platform::TypeBuilder<UICursor>& t) {
  t.Base<platform::Behaviour>();
  t.Field("cursor", &UICursor::cursor);
}

void UICursor::Start() {
  platform::RenderSystem* renderer = platform::RenderSystem::Of(engine());
  // Without a render system there is nothing to draw the picture, so the cursor is left alone and
  // a warning is logged.
  if (!renderer) {
    platform::Log::Warning("cursor '" + cursor + "' not shown: nothing is rendered");
    return;
  }
  renderer->SetCursor(cursor, platform::Vec2(0));
}

}  // namespace game
