// The rendering components without a GPU: particle simulation and its pool,
// built-in meshes and the renderers' own materials.
#include <gtest/gtest.h>

#include "common/harness.h"
#include "platform/core/game_object.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/particle_system.h"

namespace platform {
namespace {

using testing_support::TestEngine;

struct ParticleTest : ::testing::Test {
  ParticleSystem& Make() {
    Scene& scene = t.NewScene();
    GameObject& go = scene.CreateObject("Fireworks");
    go.SetActive(false);
    auto& p = go.AddComponent<ParticleSystem>();
    t.Wake();
    return p;
  }
  TestEngine t;
};

TEST_F(ParticleTest, PlaysOnlyWhileActiveAndStartsAfreshWhenSwitchedOnAgain) {
  ParticleSystem& p = Make();
  p.burstCount = 50;
  p.burstInterval = 0;
  p.startDelay = 0.5f;
  p.lifetime = 1;
  t.Step(10);
  EXPECT_EQ(p.liveCount(), 0u);  // inactive: nothing

  p.gameObject().SetActive(true);
  t.StepSeconds(0.45f);
  EXPECT_EQ(p.liveCount(), 0u);  // still in its start delay
  t.StepSeconds(0.1f);
  EXPECT_EQ(p.liveCount(), 50u);  // one burst
  t.StepSeconds(0.6f);
  EXPECT_EQ(p.liveCount(), 50u);  // every particle lives at least 0.75 s
  t.StepSeconds(0.8f);
  EXPECT_EQ(p.liveCount(), 0u);  // and at most 1.25 s; one burst only

  p.gameObject().SetActive(false);
  EXPECT_EQ(p.liveCount(), 0u);
  p.gameObject().SetActive(true);
  t.StepSeconds(0.55f);
  EXPECT_EQ(p.liveCount(), 50u);  // the delay and the burst again
}

TEST_F(ParticleTest, RepeatingBurstsAndASteadyRateStayInsideTheirPool) {
  ParticleSystem& p = Make();
  p.burstCount = 40;
  p.burstInterval = 0.3f;
  p.rate = 25;
  p.lifetime = 1.2f;
  p.gameObject().SetActive(true);
  t.Step();
  const size_t capacity = p.capacity();
  const Particle* storage = p.particles().data();
  size_t most = 0;
  for (int frame = 0; frame < 600; ++frame) {
    t.Step();
    most = std::max(most, p.liveCount());
  }
  EXPECT_EQ(p.capacity(), capacity);
  EXPECT_EQ(p.particles().data(), storage);  // never reallocated
  EXPECT_LE(most, capacity);
  // Bursts overlap: more than two bursts' worth are alive at the busiest.
  EXPECT_GT(most, 2u * 40u);
}

TEST_F(ParticleTest, SparksFallFadeAndShrinkAndStopWhenTimeStops) {
  ParticleSystem& p = Make();
  p.burstCount = 30;
  p.burstInterval = 0;
  p.speed = 0;
  p.gravity = 4;
  p.spread = 0;
  p.lifetime = 2;
  p.colors = {{0.2f, 0.4f, 1, 1}};
  p.transform().SetPosition({1, 2, 3});
  p.gameObject().SetActive(true);
  t.Step();
  const Particle first = p.particles().front();
  EXPECT_NEAR(first.position.y, 2, 0.01f);
  EXPECT_NEAR(first.position.x, 1, 1e-4f);
  t.StepSeconds(0.5f);
  const Particle later = p.particles().front();
  // About half of g t² down after half a second.
  EXPECT_NEAR(later.position.y, 2 - 0.5f * 4 * 0.25f, 0.1f);
  EXPECT_LT(later.color.a, first.color.a);
  EXPECT_LT(later.size, first.size);
  EXPECT_GE(later.color.b, later.color.r);  // the burst's colour, at most lightened

  t.engine().time().timeScale = 0;
  t.Step(30);
  EXPECT_EQ(p.particles().front().position, later.position);
}

TEST(MeshComponents, CurvedShapesGetTheFewestTrianglesThatKeepTheirSilhouetteOnScreen) {
  for (const char* shape : {"capsule", "sphere"}) {
    std::size_t previous = 0;
    for (float pixels : {2.0f, 12.0f, 40.0f, 400.0f}) {
      const Mesh* mesh = MeshFilter::BuiltinShape(shape, pixels);
      ASSERT_NE(mesh, nullptr);
      EXPECT_EQ(mesh->Validate(), "");
      EXPECT_GE(mesh->TriangleCount(), previous) << shape << " at " << pixels << " px";
      previous = mesh->TriangleCount();
      if (std::string_view(shape) == "capsule" && pixels < 400) {
        // The straight part's top ring: its slices (the seam doubled)
        // keep the silhouette within the allowed gap at this size.
        int ring = 0;
        for (const Vec3& p : mesh->Positions())
          ring += std::abs(p.y - 0.5f) < 1e-4f && glm::length(Vec2(p.x, p.z)) > 0.49f;
        const float slices = float(ring - 1);
        EXPECT_LE(pixels * (1 - std::cos(3.14159265f / slices)), MeshFilter::kSilhouetteError) << pixels << " px";
      }
      const MeshBounds b = mesh->ComputeBounds();
      EXPECT_NEAR(b.Size().x, 1, 1e-3f) << shape;
    }
    EXPECT_LT(MeshFilter::BuiltinShape(shape, 12)->TriangleCount(), MeshFilter::BuiltinShape(shape)->TriangleCount());
  }
  // Flat shapes are the same at every size.
  EXPECT_EQ(MeshFilter::BuiltinShape("box", 3), MeshFilter::BuiltinShape("box", 300));
}

TEST(MeshComponents, BuiltinShapesAndOwnMaterials) {
  TestEngine t;
  Scene& scene = t.NewScene();
  GameObject& go = scene.CreateObject("Figure");
  auto& filter = go.AddComponent<MeshFilter>();
  auto& renderer = go.AddComponent<MeshRenderer>();
  for (const char* shape : {"capsule", "sphere", "box", "quad"}) {
    filter.shape = shape;
    ASSERT_NE(filter.mesh(), nullptr) << shape;
    EXPECT_EQ(filter.mesh()->Validate(), "") << shape;
    EXPECT_EQ(filter.mesh(), MeshFilter::BuiltinShape(shape));
  }
  // A built-in shape is one unit across.
  filter.shape = "sphere";
  EXPECT_NEAR(filter.mesh()->ComputeBounds().Size().x, 1, 1e-3f);
  filter.shape = "teapot";
  EXPECT_EQ(filter.mesh(), nullptr);
  auto built = std::make_shared<Mesh>(Mesh::Quad(2, 3));
  filter.SetMesh(built);
  EXPECT_EQ(filter.mesh(), built.get());  // code's mesh wins over the shape

  renderer.color = {0.1f, 0.2f, 0.3f, 1};
  Material& material = renderer.material();
  EXPECT_EQ(material.color, renderer.color);
  EXPECT_EQ(material.shader, Shader::Lit());
  EXPECT_EQ(&renderer.material(), &material);  // one instance, kept

  MeshRenderer::RegisterLook("two-sided", {Shader::Unlit(), true, true});
  auto& twoSided = scene.CreateObject("TwoSided").AddComponent<MeshRenderer>();
  twoSided.look = "two-sided";
  EXPECT_EQ(twoSided.material().shader, Shader::Unlit());
  EXPECT_TRUE(twoSided.material().doubleSided);
  EXPECT_TRUE(twoSided.drawsBehindWorld());
  EXPECT_FALSE(renderer.drawsBehindWorld());
  auto& odd = scene.CreateObject("Odd").AddComponent<MeshRenderer>();
  odd.look = "shiny";
  EXPECT_EQ(odd.material().shader, Shader::Lit());
  EXPECT_TRUE(t.log().Contains("unknown look 'shiny'"));
}

}  // namespace
}  // namespace platform
