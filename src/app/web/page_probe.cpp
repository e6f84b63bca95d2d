// What the page may ask the game about the scene in play, for tests and tools
// that drive the game with real touches: where the movable handles and their
// zones are on the canvas, the next-level button once it shows, where the
// figure's chest and the level-complete heart are drawn, and where the
// game's pointer is and whether it is held. Points
// are CSS pixels from the canvas's top-left corner, as the page's events
// measure them.
#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/likes_counter.h"
#include "game/object_dragger.h"
#include "game/score_checker.h"
#include "platform/core/camera.h"
#include "platform/core/engine.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace {

using Json = nlohmann::ordered_json;

Json PagePoint(const platform::Engine& engine, platform::Vec2 screen) {
  return Json::array({screen.x, engine.screenSize.y - screen.y});
}

bool HoldsItsHandle(const game::ScoreChecker& zone) {
  auto* handle = zone.handle() ? zone.handle()->GetComponent<platform::Collider>() : nullptr;
  auto* volume = zone.GetComponent<platform::Collider>();
  return handle && volume && platform::Overlaps(*handle, *volume);
}

const platform::Button* NextLevelButton(const platform::Scene& scene) {
  for (platform::Behaviour* b : scene.behaviours()) {
    auto* button = dynamic_cast<platform::Button*>(b);
    if (!button || !button->IsActiveAndEnabled() || !button->interactable) continue;
    for (const platform::PersistentListener& l : button->onClick.persistentListeners())
      if (l.method == "LoadNextLevel" && l.target) return button;
  }
  return nullptr;
}

Json Describe(platform::Engine& engine) {
  const platform::Scene* scene = engine.activeScene();
  if (!scene) return {{"scene", nullptr}};
  Json out = {{"scene", scene->name()}, {"buildIndex", scene->buildIndex()}};
  const platform::Camera* camera = platform::Camera::Main();
  Json handles = Json::array();
  bool likesCounted = true;
  for (platform::Behaviour* b : scene->behaviours()) {
    if (auto* counter = dynamic_cast<game::LikesCounter*>(b); counter && counter->IsActiveAndEnabled())
      likesCounted = likesCounted && counter->finished();
    auto* zone = dynamic_cast<game::ScoreChecker*>(b);
    if (!camera || !zone || !zone->IsActiveAndEnabled()) continue;
    game::ObjectDragger* handle = zone->handle();
    if (!handle || handle->_fixed || !handle->enabled()) continue;
    handles.push_back(
        {{"name", handle->gameObject().name()},
         {"at", PagePoint(engine, platform::Vec2(camera->WorldToScreenPoint(handle->transform().position())))},
         {"zone", PagePoint(engine, platform::Vec2(camera->WorldToScreenPoint(zone->transform().position())))},
         {"inside", HoldsItsHandle(*zone)}});
  }
  out["handles"] = handles;
  const platform::InputSystem& input = platform::InputSystem::Of(engine);
  out["pointer"] = {{"held", input.pointerHeld()}, {"at", PagePoint(engine, input.pointerPosition())}};
  out["likesCounted"] = likesCounted;
  const platform::Button* next = NextLevelButton(*scene);
  const auto* rect = next ? next->GetComponent<platform::RectTransform>() : nullptr;
  out["next"] = rect ? PagePoint(engine, rect->ScreenRect().Center()) : Json(nullptr);
  const platform::GameObject* chest = scene->Find("Character/Body/Torso/Chest");
  out["chest"] = camera && chest
                     ? PagePoint(engine, platform::Vec2(camera->WorldToScreenPoint(chest->transform().position())))
                     : Json(nullptr);
  const platform::GameObject* heart = scene->Find("LevelUI/LevelComplete/LikesCard/HeartSpot");
  out["heart"] = heart && heart->activeInHierarchy() ? PagePoint(engine, platform::Vec2(heart->transform().position()))
                                                     : Json(nullptr);
  return out;
}

}  // namespace

/// The scene in play as JSON; valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* posegame_probe() {
  static std::string text;
  text = Describe(platform::Engine::Current()).dump();
  return text.c_str();
}
