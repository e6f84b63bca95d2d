// The quad built by code, the shader feeders, the gradient data object and
// the frame-time overlay's text.
#include <gtest/gtest.h>

#include "game/fps_display.h"
#include "game/gradient_object.h"
#include "game/level_fixture.h"
#include "game/round_mesh.h"
#include "game/temp.h"

using platform::Vec3;
using platform::Vec4;

namespace {

// Checks helpers for drawing by the data they leave behind: a generated quad's arrays and bounds,
// the values two feeder components write into materials, gradient colours, and the overlay's
// smoothed time and text. The plain functions are called directly. The components are loaded from
// JSON by the fixture below, which also steps one frame so they have run before a test looks at
// them.
TEST(CreateMeshTest, HalfExtentsOfAHalfGiveAUnitQuadCentredOnTheOrigin) {
  const auto mesh = game::temp::CreateMesh(0.5f, 0.5f);
  EXPECT_EQ(mesh->Name(), "ScriptedMesh");
  EXPECT_EQ(mesh->Positions(),
            (std::vector<Vec3>{{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}}));
  // The first coordinate follows y and the second follows x: the bottom-right corner has (0, 1).
  // The order has to match the positions above, entry by entry.
  EXPECT_EQ(mesh->Uvs(), (std::vector<platform::Vec2>{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
  // Both triangles wind counter-clockwise seen from +z, which agrees with the normals of (0, 0,
  // 1).
  EXPECT_EQ(mesh->Triangles(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
  for (const Vec3& n : mesh->Normals()) EXPECT_EQ(n, Vec3(0, 0, 1));
  EXPECT_EQ(mesh->ComputeBounds().Size(), Vec3(1, 1, 0));
  EXPECT_EQ(mesh->ComputeBounds().Center(), Vec3(0));
  EXPECT_EQ(mesh->Validate(), "");
  // The arguments are half extents, so (2, 1) makes a quad 4 wide and 2 high.
  EXPECT_EQ(game::temp::CreateMesh(2, 1)->ComputeBounds().Size(), Vec3(4, 2, 0));
}

struct MeshHelpersTest : ::testing::Test {
  // A failed ASSERT here leaves only this function; the calling test carries on.
  void Load(const std::string& objects) {
    f.Load(objects);
    ASSERT_EQ(f.error, "");
    f.engine.Step();
  }
  testing_support::LevelFixture f;
};

TEST_F(MeshHelpersTest, TempGivesItsMeshFilterTheBuiltQuad) {
  Load(R"({"name": "Card", "components": [{"type": "MeshFilter", "shape": ""}, {"type": "MeshRenderer"},
                                          {"type": "temp", "width": 1.5, "height": 0.25}]})");
  const platform::Mesh* mesh = f.Get<platform::MeshFilter>("Card").mesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->Name(), "ScriptedMesh");
  // Width 1.5 and height 0.25 are half extents as well, giving 3 by 0.5.
  EXPECT_EQ(mesh->ComputeBounds().Size(), Vec3(3, 0.5f, 0));
}

TEST_F(MeshHelpersTest, TheFeedersHandTheirValuesToTheMaterialEveryFrame) {
  Load(R"({"name": "Centre", "position": [1, 2, 3]},
          {"name": "Surface", "components": [{"type": "MeshFilter", "shape": "quad"}, {"type": "MeshRenderer"},
             {"type": "RoundMesh", "Center": "Centre", "Material": "Surface", "Power": 2.5, "Direction": [0, 1, 0]}]},
          {"name": "Other", "components": [{"type": "MeshFilter", "shape": "quad"}, {"type": "MeshRenderer"},
             {"type": "RoundMeshV2", "Center": "Centre", "Material": "Other", "Power": 4, "Offset": -0.5}]})");
  // Held by reference, so the check after the second Step reads the same material with its
  // refreshed values.
  const platform::Material& a = f.Get<platform::MeshRenderer>("Surface").material();
  EXPECT_EQ(a.GetVector("_Center"), Vec4(1, 2, 3, 0));
  EXPECT_EQ(a.GetVector("_Direction"), Vec4(0, 1, 0, 0));
  EXPECT_EQ(a.GetFloat("_Power"), 2.5f);
  const platform::Material& b = f.Get<platform::MeshRenderer>("Other").material();
  EXPECT_EQ(b.GetVector("_Center"), Vec4(1, 2, 3, 0));
  EXPECT_EQ(b.GetFloat("_Power"), 4.0f);
  EXPECT_EQ(b.GetFloat("_Offset"), -0.5f);
  // RoundMeshV2 feeds an offset and no direction, so the value must be absent, not merely zero.
  EXPECT_FALSE(b.HasValue("_Direction"));
  // The centre's local position, read again each frame.
  f.Find("Centre").transform().SetLocalPosition({-1, 0, 0});
  f.engine.Step();
  EXPECT_EQ(a.GetVector("_Center"), Vec4(-1, 0, 0, 0));
}

TEST_F(MeshHelpersTest, GradientsBlendBetweenTheirKeysAndStartWhite) {
  EXPECT_EQ(game::Gradient().Evaluate(0.3f), platform::Color::White());
  Load(R"({"name": "Palette", "components": [{"type": "GradientObject", "gradient": [
            {"time": 1, "color": [0, 0, 1, 0]}, {"time": 0, "color": [1, 0, 0]}]}]})");
  // The keys are listed latest first, so sorting by time is part of the test. The red key gives no
  // alpha and gets 1; halfway to the blue key's 0 that makes 0.5. Times outside 0 to 1 take the
  // nearest key's colour.
  const game::Gradient& g = f.Get<game::GradientObject>("Palette").gradient;
  EXPECT_EQ(g.Evaluate(-1), platform::Color(1, 0, 0, 1));
  EXPECT_EQ(g.Evaluate(0.5f), platform::Color(0.5f, 0, 0.5f, 0.5f));
  EXPECT_EQ(g.Evaluate(2), platform::Color(0, 0, 1, 0));

  // Goes to the loader directly, since the fixture's Load would fail the test on the error wanted
  // here.
  platform::Scene& bad = f.e().CreateScene("bad");
  std::ofstream(f.dir / "bad.json") << R"({"objects": [{"name": "P", "components": [
      {"type": "GradientObject", "gradient": [{"time": 1.5, "color": [1, 1, 1]}]}]}]})";
  EXPECT_NE(platform::SceneLoader(bad).LoadFile(f.dir / "bad.json").find("time must lie from 0 to 1"),
            std::string::npos);
}

TEST_F(MeshHelpersTest, TheFrameTimeIsSmoothedAndShownInMillisecondsAndFramesPerSecond) {
  Load(R"({"name": "Fps", "components": [{"type": "FPSDisplay"}]})");
  const game::FPSDisplay& fps = f.Get<game::FPSDisplay>("Fps");
  // Enough equal frames for the smoothed value to settle on 0.02.
  f.engine.Step(200, 0.02f);
  EXPECT_NEAR(fps.smoothedDeltaTime(), 0.02f, 1e-5);
  std::string text;
  game::FPSDisplay::Format(1.0f / 60, text);
  EXPECT_EQ(text, "16.7 ms (60 fps)");
  // A frame time of zero must print 0 fps instead of dividing by it.
  game::FPSDisplay::Format(0, text);
  EXPECT_EQ(text, "0.0 ms (0 fps)");
}

}  // namespace
