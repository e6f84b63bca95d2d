// Every control of the shipped levels is big enough for a thumb: at the
// 540 x 960 window (a 360 dp wide phone at 1.5 pixels per dp) each UI raycast
// target, shown or not yet shown, and each movable handle takes presses over
// at least 72 x 72 pixels (48 dp), whatever the size of its drawing.
#include <gtest/gtest.h>

#include "common/harness.h"
#include "game/object_dragger.h"
#include "platform/core/camera.h"
#include "platform/physics/collider.h"
#include "platform/ui/graphic.h"

namespace {

constexpr float kThumb = 72;  // pixels in the 540 px wide window

std::string PathOf(const platform::GameObject& object) {
  std::string path = object.name();
  for (const platform::Transform* t = object.transform().parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

TEST(TouchTargets, EveryRaycastTargetAndHandleOfEveryLevelIsThumbSizedAt540x960) {
  testing_support::TestEngine t;
  platform::Engine& e = t.engine();
  e.screenSize = {540, 960};
  std::string error;
  e.SetSceneList(platform::SceneList::Load(testing_support::AssetPath("scenes/scenes.json"), error));
  ASSERT_EQ(error, "");
  for (int level = 1; level < e.sceneCount(); ++level) {
    ASSERT_EQ(e.LoadSceneNow(level), "") << level;
    t.Step(3);
    int targets = 0, handles = 0;
    for (platform::Behaviour* b : e.activeScene()->behaviours()) {
      if (auto* g = dynamic_cast<platform::Graphic*>(b); g && g->raycastTarget && g->rectTransform()) {
        ++targets;
        const platform::Rect hit = g->HitRect();
        EXPECT_GE(std::min(hit.width, hit.height), kThumb - 0.01f)
            << "level " << level << ": " << PathOf(g->gameObject()) << " takes presses over " << hit.width << " x "
            << hit.height << " px";
      }
      if (auto* dragger = dynamic_cast<game::ObjectDragger*>(b); dragger && !dragger->_fixed) {
        ++handles;
        auto* collider = dragger->GetComponent<platform::Collider>();
        ASSERT_TRUE(collider) << PathOf(dragger->gameObject());
        const platform::Bounds box = collider->bounds();
        const platform::Camera& camera = *platform::Camera::Main();
        const auto screen = [&](platform::Vec3 p) { return platform::Vec2(camera.WorldToScreenPoint(p)); };
        // Across the screen at the handle's own depth.
        const platform::Vec3 across(box.extents.x, 0, 0), up(0, box.extents.y, 0);
        const platform::Vec2 size(glm::length(screen(box.center + across) - screen(box.center - across)),
                                  glm::length(screen(box.center + up) - screen(box.center - up)));
        EXPECT_GE(std::min(size.x, size.y), kThumb - 0.01f)
            << "level " << level << ": handle " << PathOf(dragger->gameObject()) << " takes presses over " << size.x
            << " x " << size.y << " px";
      }
    }
    // The gear, two switches of two states each, the privacy and next buttons
    // and the start hint at least; three movable handles at least.
    EXPECT_GE(targets, 8) << level;
    EXPECT_GE(handles, 3) << level;
  }
}

}  // namespace
