#include "app/autoplay.h"

#include "game/likes_counter.h"
#include "game/score_checker.h"
#include "platform/core/camera.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"

namespace app {
namespace {
// Frames after a release before the bot looks where the handle ended up.
constexpr int kCheckFrames = 2;

platform::Collider* ColliderOf(const platform::Component* c) {
  return c ? c->gameObject().GetComponent<platform::Collider>() : nullptr;
}

bool HoldsItsHandle(const game::ScoreChecker& zone) {
  platform::Collider* handle = ColliderOf(zone.handle());
  platform::Collider* volume = ColliderOf(&zone);
  return handle && volume && platform::Overlaps(*handle, *volume);
}

/// The active, interactable button whose click calls `method`.
platform::Button* ButtonCalling(const platform::Scene& scene, const char* method) {
  for (platform::Behaviour* b : scene.behaviours()) {
    auto* button = dynamic_cast<platform::Button*>(b);
    if (!button || !button->IsActiveAndEnabled() || !button->interactable) continue;
    for (const platform::PersistentListener& l : button->onClick.persistentListeners())
      if (l.method == method && l.target) return button;
  }
  return nullptr;
}
platform::Button* NextLevelButton(const platform::Scene& scene) { return ButtonCalling(scene, "LoadNextLevel"); }
platform::Button* SettingsButton(const platform::Scene& scene) { return ButtonCalling(scene, "OpenView"); }

// Every active likes counter of the scene has reached its target (true for
// a level without one).
bool LikesCounted(const platform::Scene& scene) {
  for (platform::Behaviour* b : scene.behaviours())
    if (auto* counter = dynamic_cast<game::LikesCounter*>(b); counter && counter->IsActiveAndEnabled() &&
                                                              !counter->finished())
      return false;
  return true;
}

platform::Vec2 CentreOf(const platform::Button& button) {
  const auto* rect = button.GetComponent<platform::RectTransform>();
  return rect ? rect->ScreenRect().Center() : platform::Vec2(button.transform().position());
}
}  // namespace

Autoplay::Autoplay(platform::Engine& engine) : engine_(engine) {}

bool Autoplay::Fail(const std::string& why) {
  failure_ = "autoplay: " + LevelName() + ": " + why;
  return false;
}

std::string Autoplay::LevelName() const {
  const platform::Scene* scene = engine_.activeScene();
  if (!scene) return "no level";
  return "level '" + scene->name() + "' (build index " + std::to_string(scene->buildIndex()) + ")";
}

platform::Vec2 Autoplay::ScreenOf(platform::Vec3 world) const {
  platform::Camera* camera = platform::Camera::Main();
  return camera ? platform::Vec2(camera->WorldToScreenPoint(world)) : platform::Vec2(0);
}

// Somewhere to tap that is neither a handle nor a UI element, so the tap
// only starts the level.
platform::Vec2 Autoplay::EmptySpot() const {
  const platform::Vec2 size = engine_.screenSize;
  const platform::Vec2 candidates[] = {{0.5f, 0.97f}, {0.05f, 0.97f}, {0.95f, 0.97f}, {0.05f, 0.03f}, {0.95f, 0.03f}};
  platform::Camera* camera = platform::Camera::Main();
  platform::EventSystem* ui = platform::EventSystem::current();
  std::vector<platform::RaycastResult> hits;
  for (platform::Vec2 c : candidates) {
    platform::Vec2 p = c * size;
    if (camera && platform::PhysicsSystem::Of(engine_).Raycast(camera->ScreenPointToRay(p))) continue;
    if (ui) ui->RaycastAll(p, hits);
    if (hits.empty()) return p;
  }
  return candidates[0] * size;
}

Autoplay::Phase Autoplay::PressDown(const platform::Button* button, Phase release, Phase missing) {
  if (!button) return missing;
  to_ = CentreOf(*button);
  platform::InputSystem::Of(engine_).PointerDown(to_);
  return release;
}

void Autoplay::BeginScene(platform::Scene& scene) {
  sceneMarker_ = &scene.roots().front()->gameObject();
  levelStart_ = engine_.time().time;
  phase_ = scene.buildIndex() >= 1 ? Phase::Settle : Phase::WaitScene;
  until_ = levelStart_ + kMenuSeconds;
  todo_.clear();
  current_ = nullptr;
}

void Autoplay::PlanHandles() {
  todo_.clear();
  for (platform::Behaviour* b : engine_.activeScene()->behaviours()) {
    auto* zone = dynamic_cast<game::ScoreChecker*>(b);
    if (!zone || !zone->IsActiveAndEnabled()) continue;
    game::ObjectDragger* handle = zone->handle();
    if (!handle || handle->_fixed || !handle->enabled()) continue;
    todo_.emplace_back(zone);
  }
}

bool Autoplay::BeforeFrame() {
  platform::Scene* scene = engine_.activeScene();
  if (!scene || scene->roots().empty()) return true;
  if (!sceneMarker_) BeginScene(*scene);
  if (engine_.time().time - levelStart_ > kLevelTimeout)
    return Fail(std::string(scene->buildIndex() >= 1 ? "did not complete" : "did not lead to a level") + " within " +
                std::to_string(int(kLevelTimeout)) + " s");

  platform::InputSystem& input = platform::InputSystem::Of(engine_);
  switch (phase_) {
    case Phase::WaitScene:
      break;
    case Phase::Settle:
      if (engine_.time().time >= until_) phase_ = Phase::TapDown;
      break;
    case Phase::TapDown:
      input.PointerDown(EmptySpot());
      phase_ = Phase::TapUp;
      break;
    case Phase::TapUp:
      input.PointerUp(EmptySpot());
      PlanHandles();
      until_ = engine_.time().time + kGuideSeconds;
      phase_ = Phase::Watch;
      break;
    case Phase::Watch:
      if (engine_.time().time < until_) break;
      phase_ = settingsPresses_ == 0 && SettingsButton(*scene) ? Phase::SettingsDown : Phase::NextHandle;
      break;
    case Phase::SettingsDown:
      phase_ = PressDown(SettingsButton(*scene), Phase::SettingsUp, Phase::NextHandle);
      break;
    case Phase::SettingsUp:
      input.PointerUp(to_);
      // The first press opens the panel, the second closes it again.
      if (++settingsPresses_ == 1) {
        until_ = engine_.time().time + kSettingsSeconds;
        phase_ = Phase::ShowSettings;
      } else {
        phase_ = Phase::NextHandle;
      }
      break;
    case Phase::ShowSettings:
      if (engine_.time().time >= until_) phase_ = Phase::SettingsDown;
      break;
    case Phase::NextHandle: {
      // A level with more zones than it needs may complete before the last one.
      if (game::ScoreChecker::isAllInside) todo_.clear();
      game::ScoreChecker* zone = nullptr;
      while (!todo_.empty() && !zone) {
        zone = todo_.front().Get();
        todo_.erase(todo_.begin());
        if (zone && (!zone->handle() || HoldsItsHandle(*zone))) zone = nullptr;
      }
      if (!zone) {
        phase_ = Phase::WaitNext;
        break;
      }
      current_ = zone;
      from_ = ScreenOf(zone->handle()->transform().position());
      to_ = ScreenOf(zone->transform().position());
      input.PointerDown(from_);
      step_ = 0;
      phase_ = Phase::Dragging;
      break;
    }
    case Phase::Dragging:
      ++step_;
      input.PointerMove(from_ + (to_ - from_) * (float(step_) / kDragSteps));
      if (step_ == kDragSteps) phase_ = Phase::Hold;
      break;
    case Phase::Hold:
      // One frame with the pointer still down on the zone, so the last drag
      // step lands there before the release.
      phase_ = Phase::Release;
      break;
    case Phase::Release:
      input.PointerUp(to_);
      wait_ = kCheckFrames;
      phase_ = Phase::Check;
      break;
    case Phase::Check: {
      if (--wait_ > 0) break;
      game::ScoreChecker* zone = current_.Get();
      if (zone && zone->handle() && !game::ScoreChecker::isAllInside && !HoldsItsHandle(*zone))
        return Fail("handle '" + zone->handle()->gameObject().name() + "' cannot be brought into its zone");
      phase_ = Phase::NextHandle;
      break;
    }
    case Phase::WaitNext:
      if (NextLevelButton(*scene) && LikesCounted(*scene)) {
        until_ = engine_.time().time + kLikesSeconds;
        phase_ = Phase::ShowLikes;
      }
      break;
    case Phase::ShowLikes:
      if (engine_.time().time >= until_) phase_ = Phase::PressNext;
      break;
    case Phase::PressNext:
      phase_ = PressDown(NextLevelButton(*scene), Phase::ReleaseNext, Phase::WaitNext);
      break;
    case Phase::ReleaseNext:
      input.PointerUp(to_);
      ++levelsCompleted_;
      wait_ = kPressFrames;
      phase_ = Phase::Pressed;
      break;
    case Phase::Pressed:
      // The scene changes after the frame of the click; a press that did not
      // reach the button is tried again.
      if (--wait_ <= 0) {
        --levelsCompleted_;
        phase_ = Phase::WaitNext;
      }
      break;
  }
  return true;
}

}  // namespace app
