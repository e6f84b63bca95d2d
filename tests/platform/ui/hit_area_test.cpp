// A graphic's hit area: its drawn rectangle, grown to its smallest hit size
// around the same centre, in screen pixels; presses and UI raycasts use it.
#include <gtest/gtest.h>

#include "common/harness.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"

namespace platform {
namespace {

TEST(HitArea, ASmallControlTakesPressesOverItsSmallestHitSizeWhileItsDrawingStays) {
  testing_support::TestEngine t;
  t.engine().screenSize = {540, 960};  // half the reference resolution: 2 canvas units a pixel
  Scene& scene = t.NewScene();
  scene.CreateObject("EventSystem").AddComponent<EventSystem>();
  GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<GraphicRaycaster>();
  GameObject& gear = scene.CreateObject("Gear", &canvas.transform());
  gear.AddComponent<RectTransform>().sizeDelta = {100, 60};
  Image& image = gear.AddComponent<Image>();
  image.minHitSize = {144, 144};
  int clicks = 0;
  gear.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
  t.Step();

  const Rect drawn = gear.GetComponent<RectTransform>()->ScreenRect(), hit = image.HitRect();
  EXPECT_FLOAT_EQ(drawn.width, 50);
  EXPECT_FLOAT_EQ(drawn.height, 30);
  EXPECT_FLOAT_EQ(hit.width, 72);
  EXPECT_FLOAT_EQ(hit.height, 72);
  EXPECT_EQ(hit.Center(), drawn.Center());

  // Inside the hit area though outside the drawing, then beyond both.
  t.TapAt(drawn.Center() + Vec2(0, 34));
  EXPECT_EQ(clicks, 1);
  t.TapAt(drawn.Center() + Vec2(0, 38));
  EXPECT_EQ(clicks, 1);
  std::vector<RaycastResult> hits;
  EventSystem::current()->RaycastAll(drawn.Center() + Vec2(-35, 0), hits);
  EXPECT_EQ(hits.size(), 1u);

  // A size smaller than the drawing leaves the drawing's own area.
  image.minHitSize = {10, 10};
  EXPECT_FLOAT_EQ(image.HitRect().width, 50);
  EXPECT_FLOAT_EQ(image.HitRect().height, 30);
}

}  // namespace
}  // namespace platform
