/*
 * Edits a loaded level so that it can be drawn as a still picture. ShowPoseOnly comes first and
 * builds the caption objects; TakeTargetPose later finds the caption text by its path and rewrites
 * it.
 */
#include "tools/level_sheet_scene.h"

#include "framework/ui/start_menu.h"
#include "game/object_dragger.h"
#include "game/score_checker.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace sheet {
namespace {
// Must match the names of the three nested objects that ShowPoseOnly creates; otherwise Find
// misses and the old caption stays.
constexpr const char* kCaption = "SheetCaption/Label/Text";

platform::RectTransform& Rect(platform::GameObject& object, platform::Vec2 anchorMin, platform::Vec2 anchorMax,
                              platform::Vec2 pivot, platform::Vec2 size) {
  auto& rect = object.AddComponent<platform::RectTransform>();
  rect.anchorMin = anchorMin;
  rect.anchorMax = anchorMax;
  rect.pivot = pivot;
  rect.sizeDelta = size;
  return rect;
}
}  // namespace

void ShowPoseOnly(platform::Scene& scene, const std::string& caption) {
  for (platform::Behaviour* b : scene.behaviours())
    if (dynamic_cast<game::ScoreChecker*>(b) || dynamic_cast<framework::ui::StartMenu*>(b)) b->SetEnabled(false);
  platform::GameObject& root = scene.CreateObject("SheetCaption");
  root.AddComponent<platform::Canvas>().sortingOrder = 20;
  platform::GameObject& label = scene.CreateObject("Label", &root.transform());
  // The anchors span the top edge, so a width of 0 means the parent's full width; the pivot at the
  // top lets the 150 units hang down.
  Rect(label, {0, 1}, {1, 1}, {0.5f, 1}, {0, 150});
  label.AddComponent<platform::Image>().color = {0.04f, 0.05f, 0.1f, 0.7f};
  platform::GameObject& words = scene.CreateObject("Text", &label.transform());
  Rect(words, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
  auto& text = words.AddComponent<platform::Text>();
  text.text = caption;
  text.fontSize = 84;
  text.bold = true;
}

void TakeTargetPose(platform::Scene& scene, const std::string& caption) {
  // Moves only the handles; the limbs follow in the frames stepped afterwards. A zone without a
  // handle is skipped.
  for (platform::Behaviour* b : scene.behaviours())
    if (auto* zone = dynamic_cast<game::ScoreChecker*>(b); zone && zone->handle())
      zone->handle()->transform().SetPosition(zone->transform().position());
  if (platform::GameObject* words = scene.Find(kCaption)) words->GetComponent<platform::Text>()->text = caption;
}

}  // namespace sheet
