/*
 * A press records the camera, the handle's depth on screen and the gap between handle and grab
 * point. A drag turns the pointer into a world point at that depth and adds the gap, so it does
 * nothing until a press has found a camera.
 */
#include "game/object_dragger.h"
#include "game/sounds.h"

#include "game/signals.h"
#include "platform/core/camera.h"
#include "platform/input/input.h"

namespace game {

void ObjectDragger::Reflect(platform::TypeBuilder<ObjectDragger>& t) {
  t.Base<framework::di::InjectedMono>();
  t.Field("_fixed", &ObjectDragger::_fixed);
  t.Field("bodyPart", &ObjectDragger::bodyPart);
  t.Method("AlignHand", &ObjectDragger::AlignHand);
}

void ObjectDragger::OnMouseDown() {
  if (_fixed) return;
  platform::Camera* camera = platform::Camera::Main();
  if (!camera) return;
  dragCamera = camera;
  platform::Transform& t = transform();
  t.SetParent(nullptr, true);
  screenPoint = camera->WorldToScreenPoint(t.position());
  platform::Vec2 pointer = platform::Input::mousePosition();
  // The handle's own screen depth goes in as z, so the pointer's world point and the handle can be
  // compared.
  platform::Vec3 grabbed = camera->ScreenToWorldPoint({pointer.x, pointer.y, screenPoint.z});
  offset = t.position() - grabbed;
  Sounds::Play(Cue::HandleGrabbed);
  if (_signalBus) _signalBus->Fire(OnFirstTap{});
}

void ObjectDragger::OnMouseDrag() {
  if (_fixed) return;
  platform::Camera* camera = dragCamera.Get();
  if (!camera) return;
  platform::Vec2 pointer = platform::Input::mousePosition();
  platform::Vec3 p = camera->ScreenToWorldPoint({pointer.x, pointer.y, screenPoint.z});
  platform::Transform& t = transform();
  // With the handle at x 5 grabbed at 4.8, offset.x is 0.2, and a pointer point at 6 puts it at
  // 6.2.
  t.SetPosition({p.x + offset.x, p.y + offset.y, t.position().z});
}

void ObjectDragger::AlignHand() {
  if (!bodyPart) return;
  bodyPart->SetPosition(transform().position());
  bodyPart->SetRotation(transform().rotation());
}

}  // namespace game
