/*
 * Fills the type registry with the gameplay types, then hands over to the second list.
 */
#include "game/register.h"

#include "game/body_bone_moving.h"
#include "game/object_position_limiter.h"
#include "game/score_checker.h"
#include "game/start_scene_dragging_body.h"
#include "game/ui_manager.h"

namespace game {

void RegisterComponents() {
  auto& r = platform::TypeRegistry::Instance();
  // UIManager is registered first, so finding it means an earlier call ran, and a repeated call
  // registers nothing.
  if (r.Find<UIManager>()) return;
  r.Register<UIManager>("UIManager");
  r.Register<ObjectDragger>("ObjectDragger");
  r.Register<ObjectPositionLimiter>("ObjectPositionLimiter");
  r.Register<BodyBoneMoving>("BodyBoneMoving");
  r.Register<StartSceneDraggingBody>("StartSceneDraggingBody");
  r.Register<ScoreChecker>("ScoreChecker");
  RegisterShowComponents();
}

}  // namespace game
