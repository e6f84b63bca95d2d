/*
 * At start, walks the handle list and this object's children in step, giving each handle that is
 * present and not fixed the position of the child with the same index.
 */
#include "game/start_scene_dragging_body.h"

#include <string>

#include "platform/base/log.h"
#include "platform/core/game_object.h"

namespace game {

void StartSceneDraggingBody::Reflect(platform::TypeBuilder<StartSceneDraggingBody>& t) {
  t.Base<platform::Behaviour>();
  t.Field("draggableObjects", &StartSceneDraggingBody::draggableObjects);
}

void StartSceneDraggingBody::Start() {
  const platform::Transform& markers = transform();
  const size_t count = markers.childCount();
  if (count > draggableObjects.size())
    platform::Log::Warning("'" + gameObject().Path() + "' has " + std::to_string(count) + " start markers but " +
                           std::to_string(draggableObjects.size()) + " handles; the extra markers are unused");
  // The shorter list ends the loop: with 3 markers and 5 handles, the last two stay where they
  // are, without a warning.
  for (size_t i = 0; i < count && i < draggableObjects.size(); ++i) {
    ObjectDragger* handle = draggableObjects[i].Get();
    // A missing entry still uses up its index, so later handles keep their own markers.
    if (!handle) {
      platform::Log::Warning("'" + gameObject().Path() + "': handle " + std::to_string(i) + " is missing");
      continue;
    }
    if (handle->_fixed) continue;
    handle->transform().SetPosition(markers.GetChild(i)->position());
  }
}

}  // namespace game
