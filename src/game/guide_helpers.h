// Small pieces of the level's on-screen guidance and pointer dressing: the
// circle marker that stays over a handle, a hand picture hidden at start,
// an object moved with the two named axes, and the game's own cursor.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace game {

/// Keeps its UI object over `draggableObject` on the screen, for a canvas
/// laid over the screen (where positions are screen pixels).
class UIDraggableObjectShow : public platform::Behaviour {
 public:
  /// Marker step.
  void Update() override;

  platform::GameObject* handle() const { return draggableObject.Get(); }

  static void Reflect(platform::TypeBuilder<UIDraggableObjectShow>& t);

 private:
  platform::Ref<platform::GameObject> draggableObject;
};

/// Hides a hand picture when the level starts.
class FollowHand : public platform::Behaviour {
 public:
  void Start() override;

  static void Reflect(platform::TypeBuilder<FollowHand>& t);

 private:
  platform::Ref<platform::RectTransform> _view;
};

/// Moves its object with the "Horizontal" and "Vertical" axes, at most one
/// world unit per second along each.
class DraggableObjectMoving : public platform::Behaviour {
 public:
  /// Axis step.
  void Update() override;

  static void Reflect(platform::TypeBuilder<DraggableObjectMoving>& t) { t.Base<platform::Behaviour>(); }
};

/// Replaces the system pointer by the game's own cursor picture, drawn by the
/// renderer with the picture's top-left corner on the pointer.
class UICursor : public platform::Behaviour {
 public:
  void Start() override;

  static void Reflect(platform::TypeBuilder<UICursor>& t);

 private:
  /// The picture: a UI sprite name ("cursor" is the built-in arrow).
  std::string cursor = "cursor";
};

}  // namespace game
