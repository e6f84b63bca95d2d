// The UI event system: raycasts the pointer over the graphics of every canvas
// that carries a GraphicRaycaster, topmost first, and turns a press and a
// release over the same button into a click. It runs before the frame's
// Update calls, after input; the layout pass runs after LateUpdate, before
// drawing.
#pragma once

#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace platform {

class Button;

/// Marks a canvas as a target of UI raycasts (the "module" of a result).
class GraphicRaycaster : public Behaviour {
 public:
  static void Reflect(TypeBuilder<GraphicRaycaster>& t) {
    t.Base<Behaviour>();
    t.Requires<Canvas>();
  }
};

struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<GraphicRaycaster> module;
  int depth = 0;  // higher is nearer the viewer
  bool isValid() const { return bool(gameObject) && bool(module); }
};

/// The scene object that enables UI input; EventSystem::current() is the
/// first active one.
class EventSystem : public Behaviour {
 public:
  static EventSystem* current();
  /// Every graphic under `screenPosition`, topmost first, into `results`
  /// (cleared first).
  void RaycastAll(Vec2 screenPosition, std::vector<RaycastResult>& results) const;
};

class UiSystem : public EngineSystem {
 public:
  void PreUpdate() override;
  void LateFrame() override;
  void SceneUnloading(Scene&) override { pressed_ = {}; }

  /// Lays out every canvas of the loaded scenes now.
  static void LayOut(Engine& engine);
  static UiSystem& Of(Engine& engine);

 private:
  Ref<Button> pressed_;
  std::vector<RaycastResult> hits_;
};

}  // namespace platform
