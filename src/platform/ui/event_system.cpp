/*
 * Lays out the root canvases and turns pointer input into button clicks. Layout and raycasts walk
 * the same sorted list of canvases from the active and persistent scenes. Raycasts collect hits in
 * drawing order and then reverse them, so PreUpdate needs only the first hit to find the button
 * under the pointer. It remembers the button at the press and clicks it if the release lands on it
 * too.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/ui/button.h"

namespace platform {
namespace {

void LayOutChildren(Transform& t) {
  for (Transform* child : t.children()) {
    GameObject& go = child->gameObject();
    if (!go.activeSelf()) continue;
    // Each parent is laid out before its children; an inactive object is skipped together with
    // everything below it.
    if (auto* rt = go.GetComponent<RectTransform>()) rt->ApplyLayout();
    LayOutChildren(*child);
  }
}

void LayOutCanvas(Canvas& canvas) {
  Vec2 screen = Engine::Current().screenSize;
  float scale = canvas.scaleFactor();
  Transform& t = canvas.transform();
  t.SetLocalPosition({screen.x * 0.5f, screen.y * 0.5f, 0});
  t.SetLocalRotation(Quat(1, 0, 0, 0));
  t.SetLocalScale(Vec3(scale, scale, 1));
  if (auto* rt = canvas.GetComponent<RectTransform>()) {
    rt->anchorMin = rt->anchorMax = rt->pivot = Vec2(0.5f);
    // Dividing by the scale gives the canvas size in its own units: a screen 1080 pixels wide at
    // scale 0.5 is 2160 units wide.
    rt->sizeDelta = screen / scale;
  }
  LayOutChildren(t);
}

template <class F>
void ForEachRootCanvas(Engine& engine, F&& f) {
  // Reused, and sorted by insertion (stable, no sort buffer): the layout
  // runs every frame and allocates nothing once the list has grown.
  static std::vector<Canvas*> canvases;
  // The list is shared between calls with the same callback type, so a callback must not start the
  // same walk again.
  canvases.clear();
  auto collect = [](Scene* scene) {
    if (!scene) return;
    for (Canvas* c : scene->FindObjectsOfType<Canvas>())
      if (c->IsActiveAndEnabled() && c->isRootCanvas()) {
        // Moves only past canvases with a higher order, so equal ones keep the order they were
        // found in, active scene first.
        auto at = canvases.end();
        while (at != canvases.begin() && c->sortingOrder < (*(at - 1))->sortingOrder) --at;
        canvases.insert(at, c);
      }
  };
  collect(engine.activeScene());
  collect(&engine.persistentScene());
  for (Canvas* c : canvases) f(*c);
}

void CollectHits(Transform& t, Vec2 point, GraphicRaycaster& module, int& depth, std::vector<RaycastResult>& out) {
  GameObject& go = t.gameObject();
  if (!go.activeSelf()) return;
  const TypeQuery& graphic = QueryOf<Graphic>();
  for (auto& c : go.components()) {
    if (!c->Type().Is(*c, graphic)) continue;
    auto* g = static_cast<Graphic*>(c.get());
    if (!g->enabled() || !g->raycastTarget) continue;
    // Depth also counts graphics the point misses and runs on across canvases, so a larger depth
    // means drawn later.
    ++depth;
    if (g->rectTransform() && g->HitRect().Contains(point)) out.push_back({&go, &module, depth});
  }
  for (Transform* child : t.children()) CollectHits(*child, point, module, depth, out);
}

}  // namespace

EventSystem* EventSystem::current() {
  for (Scene* scene : Engine::Current().loadedScenes())
    for (EventSystem* es : scene->FindObjectsOfType<EventSystem>())
      if (es->IsActiveAndEnabled()) return es;
  return nullptr;
}

void EventSystem::RaycastAll(Vec2 screenPosition, std::vector<RaycastResult>& results) const {
  results.clear();
  int depth = 0;
  ForEachRootCanvas(Engine::Current(), [&](Canvas& canvas) {
    auto* module = canvas.GetComponent<GraphicRaycaster>();
    if (!module || !module->enabled()) return;
    CollectHits(canvas.transform(), screenPosition, *module, depth, results);
  });
  // Collected in drawing order, so depths only grow: topmost first is the
  // reverse, which needs no sort buffer.
  std::reverse(results.begin(), results.end());
}

void UiSystem::LayOut(Engine& engine) {
  ForEachRootCanvas(engine, [](Canvas& canvas) { LayOutCanvas(canvas); });
}

UiSystem& UiSystem::Of(Engine& engine) {
  if (auto* s = engine.GetSystem<UiSystem>()) return *s;
  return engine.AddSystem<UiSystem>();
}

void UiSystem::PreUpdate() {
  EventSystem* events = EventSystem::current();
  if (!events) return;
  InputSystem& input = InputSystem::Of(Engine::Current());
  auto topButton = [&]() -> Button* {
    events->RaycastAll(input.pointerPosition(), hits_);
    if (hits_.empty()) return nullptr;
    // Only the topmost hit counts: a raycast target in front with no button on it or above it in
    // the tree blocks buttons behind it.
    Button* b = hits_.front().gameObject->GetComponentInParent<Button>();
    return b && b->interactable && b->IsActiveAndEnabled() ? b : nullptr;
  };
  // The press is handled before the release, so both arriving in one frame still make a click.
  if (input.pointerPressedThisFrame()) pressed_ = topButton();
  if (input.pointerReleasedThisFrame()) {
    Button* pressed = pressed_.Get();
    // Forgotten on every release, so a press that slid off its button cannot pair with a later
    // release.
    pressed_ = {};
    if (pressed && topButton() == pressed) pressed->Click();
  }
}

void UiSystem::LateFrame() { LayOut(Engine::Current()); }

}  // namespace platform
