// Mesh generation: built-in shapes, their winding and normals, and normals
// computed from triangles for meshes built by code.
#include "platform/render/mesh.h"

#include <gtest/gtest.h>

#include <functional>

namespace platform {
namespace {

// Checks mesh data without a renderer. The parameterised test runs one set of geometric checks
// over a table of ShapeCase rows, each holding a factory and the bounds and counts it must give.
// The remaining tests build meshes by hand and follow what RecalculateNormals, Validate and
// Revision answer after good, bad and unchanged data.
struct ShapeCase {
  const char* name;
  std::function<Mesh()> make;
  Vec3 min, max;
  std::size_t vertices, triangles;
};

class BuiltInShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(BuiltInShapes, AreClosedAroundTheOriginWithOutwardCounterClockwiseFaces) {
  const ShapeCase& c = GetParam();
  const Mesh mesh = c.make();
  // Asserted first, because the loops below index positions and normals with the triangle list and
  // step through it in threes.
  ASSERT_EQ(mesh.Validate(), "");
  EXPECT_EQ(mesh.VertexCount(), c.vertices);
  EXPECT_EQ(mesh.TriangleCount(), c.triangles);
  ASSERT_EQ(mesh.Normals().size(), mesh.VertexCount());
  ASSERT_EQ(mesh.Uvs().size(), mesh.VertexCount());
  const MeshBounds b = mesh.ComputeBounds();
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(b.min[axis], c.min[axis], 1e-5f) << "axis " << axis;
    EXPECT_NEAR(b.max[axis], c.max[axis], 1e-5f) << "axis " << axis;
  }
  for (const Vec3& n : mesh.Normals()) EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
  // Counter-clockwise seen from the front: every face's winding normal
  // agrees with the normals of its corners.
  const auto& p = mesh.Positions();
  const auto& t = mesh.Triangles();
  for (std::size_t i = 0; i < t.size(); i += 3) {
    // The cross product of two edges points to the side from which the corners run
    // counter-clockwise; its length is twice the area, so zero means a collapsed triangle.
    const Vec3 face = glm::cross(p[t[i + 1]] - p[t[i]], p[t[i + 2]] - p[t[i]]);
    ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << i / 3;
    for (int k = 0; k < 3; ++k) ASSERT_GT(glm::dot(face, mesh.Normals()[t[i + k]]), 0.0f) << "triangle " << i / 3;
  }
}

// The default capsule has 14 rings of 21 vertices, 294 in all; its 13 bands of 40 triangles lose
// 20 at each pole, leaving 480. The coarse one has 3 slices, so its corners sit at 0, 120 and 240
// degrees: x reaches 0.25 but goes down only to -0.125, and z reaches 0.25 times sin 60.
INSTANTIATE_TEST_SUITE_P(
    Shapes, BuiltInShapes,
    ::testing::Values(
        // 2 caps of 7 rings, 21 vertices per ring; pole rows give one triangle per slice.
        ShapeCase{
            "Capsule", [] { return Mesh::Capsule(); }, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, 14 * 21, 13 * 40 - 40},
        ShapeCase{
            "Sphere", [] { return Mesh::Sphere(); }, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 13 * 21, 12 * 40 - 40},
        ShapeCase{"CoarseCapsule",
                  [] { return Mesh::Capsule(0.25f, 1.0f, 3, 1); },
                  {-0.125f, -0.5f, -0.25f * 0.8660254f},
                  {0.25f, 0.5f, 0.25f * 0.8660254f},
                  4 * 4,
                  3 * 6 - 6},
        ShapeCase{"Box",
                  [] {
                    return Mesh::Box({1, 2, 3});
                  },
                  {-0.5f, -1, -1.5f},
                  {0.5f, 1, 1.5f},
                  24,
                  12},
        ShapeCase{"Quad", [] { return Mesh::Quad(); }, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, 4, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Mesh, CapsuleShorterThanItsWidthBecomesASphere) {
  // Radius 0.5 needs a height of at least 1, so the height of 0.2 gives way and y still spans -0.5
  // to 0.5.
  const MeshBounds b = Mesh::Capsule(0.5f, 0.2f).ComputeBounds();
  EXPECT_NEAR(b.max.y, 0.5f, 1e-5f);
  EXPECT_NEAR(b.min.y, -0.5f, 1e-5f);
}

TEST(Mesh, NormalsFromTrianglesOfAQuadBuiltByCodeFaceTheViewer) {
  Mesh mesh("ScriptedMesh");
  const float w = 0.5f, h = 0.5f;
  mesh.SetPositions({{-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}});
  mesh.SetUvs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  mesh.SetTriangles({0, 1, 2, 0, 2, 3});
  mesh.RecalculateNormals();
  ASSERT_EQ(mesh.Normals().size(), 4u);
  for (const Vec3& n : mesh.Normals()) {
    EXPECT_NEAR(n.x, 0, 1e-6f);
    EXPECT_NEAR(n.y, 0, 1e-6f);
    EXPECT_NEAR(n.z, 1, 1e-6f);
  }
  EXPECT_EQ(mesh.Validate(), "");
}

TEST(Mesh, SharedVertexNormalsWeighTrianglesByArea) {
  // A large triangle facing +Z and a small one facing +X share the edge 0-1.
  Mesh mesh;
  mesh.SetPositions({{0, 0, 0}, {0, 1, 0}, {-3, 0, 0}, {0, 0, 0.1f}});
  mesh.SetTriangles({0, 1, 2, 0, 1, 3});
  mesh.RecalculateNormals();
  // The edge cross products are (0, 0, 3) and (0.1, 0, 0); their sum normalised has z near 0.999
  // and x near 0.033. Equal weights would give z near 0.707 and fail.
  const Vec3 shared = mesh.Normals()[0];
  EXPECT_NEAR(glm::length(shared), 1.0f, 1e-5f);
  EXPECT_GT(shared.z, 0.9f);  // areas 1.5 against 0.05
  EXPECT_GT(shared.x, 0.0f);
  EXPECT_NEAR(mesh.Normals()[2].z, 1.0f, 1e-5f);
  EXPECT_NEAR(mesh.Normals()[3].x, 1.0f, 1e-5f);
}

TEST(Mesh, BadIndicesAreReportedAndLeaveDefaultNormals) {
  Mesh mesh("broken");
  mesh.SetPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {5, 5, 5}});
  mesh.SetTriangles({0, 1, 7});
  mesh.RecalculateNormals();
  EXPECT_NE(mesh.Validate().find("out of range"), std::string::npos);
  for (const Vec3& n : mesh.Normals()) EXPECT_EQ(n, Vec3(0, 0, 1));

  mesh.SetTriangles({0, 1});
  EXPECT_NE(mesh.Validate().find("multiple of 3"), std::string::npos);
  mesh.SetTriangles({0, 1, 2});
  // The triangles are valid again, so one uv for four positions is the mismatch left to report.
  mesh.SetUvs({{0, 0}});
  EXPECT_NE(mesh.Validate().find("uv count"), std::string::npos);
}

TEST(Mesh, EveryEditChangesTheRevisionAndCopiesKeepTheirData) {
  Mesh mesh = Mesh::Quad();
  const auto before = mesh.Revision();
  // Writing back the same values still has to count as an edit.
  mesh.SetUvs(mesh.Uvs());
  EXPECT_NE(mesh.Revision(), before);
  const Mesh copy = mesh;
  EXPECT_EQ(copy.Positions(), mesh.Positions());
  EXPECT_EQ(copy.Name(), "Quad");
}

}  // namespace
}  // namespace platform
