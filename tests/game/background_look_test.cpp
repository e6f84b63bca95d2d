// The levels' backdrop is a look that renderers name: the background
// program, seen from either side, drawn behind the rest of the world.
#include "game/background_look.h"

#include <gtest/gtest.h>

#include "common/harness.h"
#include "platform/core/game_object.h"
#include "platform/graphics/mesh_renderer.h"

namespace game {
namespace {

TEST(BackgroundLook, RenderersNamingItDrawTheBackgroundProgramBehindTheWorld) {
  RegisterLooks();
  testing_support::TestEngine t;
  platform::Scene& scene = t.NewScene();
  auto& background = scene.CreateObject("Background").AddComponent<platform::MeshRenderer>();
  background.look = "background";
  EXPECT_EQ(background.material().shader, BackgroundShader());
  EXPECT_TRUE(background.material().doubleSided);
  EXPECT_TRUE(background.drawsBehindWorld());
}

}  // namespace
}  // namespace game
