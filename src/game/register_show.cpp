// Registration of the level-complete show, the likes and hearts, the
// guidance and the scene helpers. Kept apart from the gameplay's types: the
// mesh headers and the physics headers cannot meet in one file.
#include "game/bg_filler.h"
#include "game/camera_helpers.h"
#include "game/fire_worker_enabler.h"
#include "game/fps_display.h"
#include "game/gradient_object.h"
#include "game/guide_helpers.h"
#include "game/heart_likes_animation.h"
#include "game/level_sounds.h"
#include "game/likes_counter.h"
#include "game/outline_disabler.h"
#include "game/register.h"
#include "game/round_mesh.h"
#include "game/temp.h"
#include "game/tutorial.h"

namespace game {

void RegisterShowComponents() {
  auto& r = platform::TypeRegistry::Instance();
  if (r.Find<OutlineDisabler>()) return;
  r.Register<OutlineDisabler>("OutlineDisabler");
  r.Register<BgFiller>("BgFiller");
  r.Register<FireWorkerEnabler>("FireWorkerEnabler");
  r.Register<LikesCounter>("LikesCounter");
  r.Register<LevelSounds>("LevelSounds");
  r.Register<HeartLikesAnimation>("HeartLikesAnimation");
  r.Register<UIHeartsFading>("UIHeartsFading");
  r.Register<Tutorial>("Tutorial");
  r.Register<UIDraggableObjectShow>("UIDraggableObjectShow");
  r.Register<FollowHand>("FollowHand");
  r.Register<DraggableObjectMoving>("DraggableObjectMoving");
  r.Register<UICursor>("UICursor");
  r.Register<RoundMesh>("RoundMesh");
  r.Register<RoundMeshV2>("RoundMeshV2");
  r.Register<temp>("temp");
  r.Register<DepthTexture>("DepthTexture");
  r.Register<BasicCameraController>("BasicCameraController");
  r.Register<FPSDisplay>("FPSDisplay");
  r.Register<GradientObject>("GradientObject");
}

}  // namespace game
