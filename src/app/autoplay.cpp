#include "app/autoplay.h"

#include "game/likes_counter.h"
#include "game/score_checker.h"
#include "platform/core/camera.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"

namespace app {
namespace {

using platform::NextFrame;
using platform::WaitUntil;

// The roles the level UI declares for the buttons the bot presses.
constexpr const char* kNextLevelRole = "next-level";
constexpr const char* kSettingsRole = "settings";

platform::Collider* ColliderOf(const platform::Component* c) {
  return c ? c->gameObject().GetComponent<platform::Collider>() : nullptr;
}

bool HoldsItsHandle(const game::ScoreChecker& zone) {
  platform::Collider* handle = ColliderOf(zone.handle());
  platform::Collider* volume = ColliderOf(&zone);
  return handle && volume && platform::Overlaps(*handle, *volume);
}

/// The active, interactable button of the scene with that role.
const platform::Button* ButtonWithRole(const platform::Scene& scene, std::string_view role) {
  for (const platform::Button* button : scene.FindObjectsOfType<platform::Button>())
    if (button->role == role && button->IsActiveAndEnabled() && button->interactable) return button;
  return nullptr;
}

// Every active likes counter of the scene has reached its target (true for
// a level without one).
bool LikesCounted(const platform::Scene& scene) {
  for (const game::LikesCounter* counter : scene.FindObjectsOfType<game::LikesCounter>())
    if (counter->IsActiveAndEnabled() && !counter->finished()) return false;
  return true;
}

platform::Vec2 CentreOf(const platform::Button& button) {
  const auto* rect = button.GetComponent<platform::RectTransform>();
  return rect ? rect->ScreenRect().Center() : platform::Vec2(button.transform().position());
}

/// The zones of the scene whose handle the player can move, in scene order.
std::vector<platform::Ref<game::ScoreChecker>> MovableZones(const platform::Scene& scene) {
  std::vector<platform::Ref<game::ScoreChecker>> zones;
  for (game::ScoreChecker* zone : scene.FindObjectsOfType<game::ScoreChecker>()) {
    if (!zone->IsActiveAndEnabled()) continue;
    const game::ObjectDragger* handle = zone->handle();
    if (handle && !handle->_fixed && handle->enabled()) zones.emplace_back(zone);
  }
  return zones;
}

/// The next zone that still waits for its handle, taken off the list.
game::ScoreChecker* TakeNextZone(std::vector<platform::Ref<game::ScoreChecker>>& zones) {
  while (!zones.empty()) {
    game::ScoreChecker* zone = zones.front().Get();
    zones.erase(zones.begin());
    if (zone && zone->handle() && !HoldsItsHandle(*zone)) return zone;
  }
  return nullptr;
}

// The bot's routine waits only for frames and conditions; the engine's
// timed waits are not needed here. As the engine's scheduler does, an ended
// wait leaves a frame wait behind.
bool WaitIsOver(platform::RoutineWait& wait) {
  if (wait.kind == platform::RoutineWait::Kind::Condition && wait.condition && !wait.condition()) return false;
  wait.Clear();
  return true;
}

}  // namespace

Autoplay::Autoplay(platform::Engine& engine) : engine_(engine) {}

Autoplay::~Autoplay() { StopRoutine(); }

void Autoplay::StopRoutine() {
  if (routine_) routine_.destroy();
  routine_ = {};
}

void Autoplay::Fail(const std::string& why) { failure_ = "autoplay: " + LevelName() + ": " + why; }

std::string Autoplay::LevelName() const {
  const platform::Scene* scene = engine_.activeScene();
  if (!scene) return "no level";
  return "level '" + scene->name() + "' (build index " + std::to_string(scene->buildIndex()) + ")";
}

platform::InputSystem& Autoplay::input() { return platform::InputSystem::Of(engine_); }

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

WaitUntil Autoplay::Seconds(float seconds) {
  const double until = engine_.time().time + seconds;
  return WaitUntil{[this, until] { return engine_.time().time >= until; }};
}

// Each co_await ends the bot's part of a frame: the events queued before it
// take effect in the frame that follows.
platform::Routine Autoplay::PlayLevel(platform::Scene& scene) {
  if (scene.buildIndex() < 1) co_return;

  // The menu shows for a moment; a tap on an empty spot starts the level.
  co_await Seconds(kMenuSeconds);
  co_await NextFrame{};
  input().PointerDown(EmptySpot());
  co_await NextFrame{};
  input().PointerUp(EmptySpot());
  std::vector<platform::Ref<game::ScoreChecker>> zones = MovableZones(scene);

  // The guide shows how to play.
  co_await Seconds(kGuideSeconds);
  const bool showSettings = settingsPresses_ == 0 && ButtonWithRole(scene, kSettingsRole);
  co_await NextFrame{};

  // On the run's first level the settings open for a moment and close again.
  for (int press = 0; showSettings && press < 2; ++press) {
    const platform::Button* gear = ButtonWithRole(scene, kSettingsRole);
    if (!gear) {
      co_await NextFrame{};
      break;
    }
    const platform::Vec2 at = CentreOf(*gear);
    input().PointerDown(at);
    co_await NextFrame{};
    input().PointerUp(at);
    ++settingsPresses_;
    if (press == 0) co_await Seconds(kSettingsSeconds);
    co_await NextFrame{};
  }

  // Each handle is dragged onto its zone. A level with more zones than it
  // needs may complete before the last one.
  for (;;) {
    if (game::ScoreChecker::isAllInside) zones.clear();
    game::ScoreChecker* zone = TakeNextZone(zones);
    if (!zone) break;
    platform::Ref<game::ScoreChecker> placing(zone);
    const platform::Vec2 from = ScreenOf(zone->handle()->transform().position());
    const platform::Vec2 to = ScreenOf(zone->transform().position());
    input().PointerDown(from);
    for (int step = 1; step <= kDragSteps; ++step) {
      co_await NextFrame{};
      input().PointerMove(from + (to - from) * (float(step) / kDragSteps));
    }
    // One frame with the pointer still down on the zone, so the last drag
    // step lands there before the release.
    co_await NextFrame{};
    co_await NextFrame{};
    input().PointerUp(to);
    // Two frames for the handle to settle before looking where it ended up.
    co_await NextFrame{};
    co_await NextFrame{};
    zone = placing.Get();
    if (zone && zone->handle() && !game::ScoreChecker::isAllInside && !HoldsItsHandle(*zone)) {
      Fail("handle '" + zone->handle()->gameObject().name() + "' cannot be brought into its zone");
      co_return;
    }
    co_await NextFrame{};
  }

  // The level-complete screen counts its likes; then the next-level button.
  for (;;) {
    co_await WaitUntil{[&scene] { return ButtonWithRole(scene, kNextLevelRole) && LikesCounted(scene); }};
    co_await Seconds(kLikesSeconds);
    co_await NextFrame{};
    const platform::Button* next = ButtonWithRole(scene, kNextLevelRole);
    if (!next) continue;
    const platform::Vec2 at = CentreOf(*next);
    input().PointerDown(at);
    co_await NextFrame{};
    input().PointerUp(at);
    ++levelsCompleted_;
    // The scene changes after the frame of the click; a press that did not
    // reach the button is tried again.
    for (int frame = 0; frame < kPressFrames; ++frame) co_await NextFrame{};
    --levelsCompleted_;
  }
}

bool Autoplay::BeforeFrame() {
  if (!failure_.empty()) return false;
  platform::Scene* scene = engine_.activeScene();
  if (!scene || scene->roots().empty()) return true;
  const bool newScene = !sceneMarker_;
  if (newScene) {
    sceneMarker_ = &scene->roots().front()->gameObject();
    levelStart_ = engine_.time().time;
    StopRoutine();
  }
  if (engine_.time().time - levelStart_ > kLevelTimeout) {
    Fail(std::string(scene->buildIndex() >= 1 ? "did not complete" : "did not lead to a level") + " within " +
         std::to_string(int(kLevelTimeout)) + " s");
    return false;
  }
  if (newScene) {
    routine_ = PlayLevel(*scene).Release();
  } else if (!routine_ || routine_.done() || engine_.time().frameCount <= waitFrame_ ||
             !WaitIsOver(routine_.promise().wait)) {
    return true;
  }
  routine_.resume();
  if (routine_.promise().error) std::rethrow_exception(routine_.promise().error);
  // As the engine's scheduler does: a wait ends on a later frame than the one it began in.
  waitFrame_ = engine_.time().frameCount;
  return failure_.empty();
}

}  // namespace app
