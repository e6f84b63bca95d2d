// Moves a handle with the pointer while the player drags it, in the main
// camera's screen plane at the handle's depth, and tells the level that a
// handle was touched (OnFirstTap). The grab point stays under the pointer.
#pragma once

#include "framework/di/injected_mono.h"
#include "platform/base/math.h"
#include "platform/core/camera.h"
#include "platform/core/transform.h"

namespace game {

class ObjectDragger : public framework::di::InjectedMono {
 public:
  /// A fixed handle ignores the pointer entirely.
  bool _fixed = false;

  /// Press step: detaches the handle from its parent and remembers where the
  /// pointer grabbed it.
  void OnMouseDown() override;
  /// Drag step: follows the pointer in world x and y; the depth stays.
  void OnMouseDrag() override;

  /// Authoring aid: puts the body part on the handle, with its rotation.
  void AlignHand();

  platform::Transform* bodyPartTransform() const { return bodyPart.Get(); }

  static void Reflect(platform::TypeBuilder<ObjectDragger>& t);

 private:
  platform::Vec3 screenPoint{0};
  platform::Vec3 offset{0};
  platform::Ref<platform::Transform> bodyPart;
  // The main camera at the press; the drag keeps to it, which also spares
  // the scene-wide camera search on every frame of a drag.
  platform::Ref<platform::Camera> dragCamera;
};

}  // namespace game
