#include "game/heart_likes_animation.h"
#include "game/sounds.h"

#include "game/color_tweens.h"
#include "game/ui_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"

namespace game {
namespace {
// Screen pixels per canvas unit at `t`: the scale of its root canvas.
float CanvasScale(const platform::Transform& t) {
  for (const platform::Transform* p = &t; p; p = p->parent())
    if (auto* canvas = p->gameObject().GetComponent<platform::Canvas>(); canvas && canvas->isRootCanvas())
      return canvas->scaleFactor();
  return 1;
}
}  // namespace

void HeartLikesAnimation::Reflect(platform::TypeBuilder<HeartLikesAnimation>& t) {
  t.Base<platform::Behaviour>();
  t.Field("fadingHeart", &HeartLikesAnimation::fadingHeart);
  t.Field("pointToMove", &HeartLikesAnimation::pointToMove);
}

void HeartLikesAnimation::Start() { StartRoutine(Animate()); }

platform::Routine HeartLikesAnimation::Animate() {
  co_await platform::WaitUntil{[] { return UIManager::currentState == UIManager::GameState::LevelComplete; }};
  co_await platform::WaitForSeconds{kWaitAfterComplete};

  if (platform::Transform* group = transform().parent()) {
    if (platform::Transform* point = pointToMove.Get())
      platform::Tweens::Move(*group, point->position(), kFlySeconds)
          .SetDelay(kFlyDelay)
          .SetEase(platform::Ease::InSine);
    platform::Tweens::Scale(*group, kGrownScale, kFlySeconds).SetDelay(kFlyDelay).SetEase(platform::Ease::InSine);
  }
  co_await platform::WaitForSeconds{kFlySeconds};

  if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(false);
  Sounds::Play(Cue::HeartPop);
  heartImage = GetComponent<platform::Image>();
  if (platform::Image* heart = heartImage.Get()) {
    ColorTweens::Fade(*heart, 1, kPopSeconds);
    platform::Tweens::ShakeScale(heart->transform(), kPopSeconds, 1, 1, 35, true);
  }
  StartRoutine(WaitToInstantiateHearts());
}

platform::Routine HeartLikesAnimation::WaitToInstantiateHearts() {
  co_await platform::WaitForSeconds{kFirstHeartDelay};
  for (int i = 0; i < kSmallHearts; ++i) {
    if (platform::GameObject* original = fadingHeart.Get()) {
      platform::GameObject& copy =
          engine().Instantiate(*original, transform().position(), platform::Quat(1, 0, 0, 0), transform().parent());
      // The template waits inactive in the scene, so that its own fade does
      // not run before it is copied; each copy comes to life here.
      copy.SetActive(true);
      // Under the big heart, so the spray comes out from behind it instead of
      // piling on it while the first copies wait to move.
      copy.transform().SetAsFirstSibling();
    }
    co_await platform::WaitForSeconds{kHeartInterval};
  }
}

void UIHeartsFading::Start() {
  image = GetComponent<platform::Image>();
  if (platform::Image* img = image.Get()) ColorTweens::Fade(*img, 0, kSeconds).SetDelay(kDelay);
  platform::Random& random = engine().random();
  const float dx = random.Range(kMinDx, kMaxDx);
  const float dy = random.Range(kMinDy, kMaxDy);
  const platform::Vec3 drift = platform::Vec3(dx, dy, 0) * CanvasScale(transform());
  platform::Tweens::Move(transform(), transform().position() + drift, kSeconds).SetDelay(kDelay);
}

}  // namespace game
