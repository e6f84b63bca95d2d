// Puts the character's movable handles on their start positions when the
// level starts: child i of this object marks where handle i begins. Fixed
// handles keep the position the scene gives them.
#pragma once

#include <vector>

#include "game/object_dragger.h"

namespace game {

class StartSceneDraggingBody : public platform::Behaviour {
 public:
  /// Start placement.
  void Start() override;

  /// The handles; child i of this object is the start marker of entry i.
  const std::vector<platform::Ref<ObjectDragger>>& handles() const { return draggableObjects; }

  static void Reflect(platform::TypeBuilder<StartSceneDraggingBody>& t);

 private:
  // Entries are ObjectDragger references, so a scene that names an object
  // without one is refused when it loads.
  std::vector<platform::Ref<ObjectDragger>> draggableObjects;
};

}  // namespace game
