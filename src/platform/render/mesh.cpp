// Mesh data, normals from triangles and the built-in shapes.
#include "platform/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

void Mesh::SetPositions(std::vector<Vec3> positions) {
  positions_ = std::move(positions);
  Touch();
}
void Mesh::SetNormals(std::vector<Vec3> normals) {
  normals_ = std::move(normals);
  Touch();
}
void Mesh::SetUvs(std::vector<Vec2> uvs) {
  uvs_ = std::move(uvs);
  Touch();
}
void Mesh::SetTriangles(std::vector<std::uint32_t> triangles) {
  triangles_ = std::move(triangles);
  Touch();
}

void Mesh::RecalculateNormals() {
  std::vector<Vec3> sums(positions_.size(), Vec3(0.0f));
  const std::size_t n = positions_.size();
  for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    const std::uint32_t i0 = triangles_[t], i1 = triangles_[t + 1], i2 = triangles_[t + 2];
    if (i0 >= n || i1 >= n || i2 >= n) continue;
    // The cross product's length is twice the area: larger faces weigh more.
    const Vec3 face = glm::cross(positions_[i1] - positions_[i0], positions_[i2] - positions_[i0]);
    sums[i0] += face;
    sums[i1] += face;
    sums[i2] += face;
  }
  for (Vec3& s : sums) {
    const float len = glm::length(s);
    s = len > 1e-20f ? s / len : Vec3(0, 0, 1);
  }
  normals_ = std::move(sums);
  Touch();
}

std::string Mesh::Validate() const {
  if (triangles_.size() % 3 != 0)
    return "triangle index count " + std::to_string(triangles_.size()) + " is not a multiple of 3";
  for (std::uint32_t i : triangles_) {
    if (i >= positions_.size()) {
      return "triangle index " + std::to_string(i) + " is out of range (" + std::to_string(positions_.size()) +
             " vertices)";
    }
  }
  if (!normals_.empty() && normals_.size() != positions_.size()) return "normal count differs from vertex count";
  if (!uvs_.empty() && uvs_.size() != positions_.size()) return "uv count differs from vertex count";
  return {};
}

MeshBounds Mesh::ComputeBounds() const {
  if (positions_.empty()) return {};
  MeshBounds b{positions_[0], positions_[0]};
  for (const Vec3& p : positions_) {
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}

const MeshBounds& Mesh::Bounds() const {
  if (boundsRevision_ != revision_) {
    bounds_ = ComputeBounds();
    boundsRevision_ = revision_;
  }
  return bounds_;
}

namespace {

// One ring of a surface of revolution around Y: its height, radius, the
// normal's vertical and radial parts, and the v texture coordinate.
struct Ring {
  float y, radius, normalY, normalRadial, v;
};

Mesh Revolve(std::string name, const std::vector<Ring>& rings, int slices) {
  std::vector<Vec3> positions, normals;
  std::vector<Vec2> uvs;
  const int columns = slices + 1;  // the seam column is doubled for the texture
  for (const Ring& ring : rings) {
    for (int s = 0; s <= slices; ++s) {
      const float phi = 2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / static_cast<float>(slices);
      const float c = std::cos(phi), sn = std::sin(phi);
      // Angle grows to the right seen from outside, so rows wind counter-clockwise.
      positions.emplace_back(ring.radius * c, ring.y, -ring.radius * sn);
      normals.push_back(glm::normalize(Vec3(ring.normalRadial * c, ring.normalY, -ring.normalRadial * sn)));
      uvs.emplace_back(static_cast<float>(s) / static_cast<float>(slices), ring.v);
    }
  }
  std::vector<std::uint32_t> triangles;
  for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
    const bool topIsPole = rings[r].radius == 0.0f;
    const bool bottomIsPole = rings[r + 1].radius == 0.0f;
    for (int s = 0; s < slices; ++s) {
      const auto tl = static_cast<std::uint32_t>(r * columns + s), tr = tl + 1;
      const auto bl = static_cast<std::uint32_t>((r + 1) * columns + s), br = bl + 1;
      if (!bottomIsPole) triangles.insert(triangles.end(), {tl, bl, br});
      if (!topIsPole) triangles.insert(triangles.end(), {tl, br, tr});
    }
  }
  Mesh mesh(std::move(name));
  mesh.SetPositions(std::move(positions));
  mesh.SetNormals(std::move(normals));
  mesh.SetUvs(std::move(uvs));
  mesh.SetTriangles(std::move(triangles));
  return mesh;
}

}  // namespace

Mesh Mesh::Capsule(float radius, float height, int slices, int capStacks) {
  slices = std::max(slices, 3);
  capStacks = std::max(capStacks, 1);
  radius = std::max(radius, 0.0f);
  const float half = std::max(height * 0.5f - radius, 0.0f);  // half length of the straight part
  const float total = 2.0f * (half + radius);
  std::vector<Ring> rings;
  const auto addCap = [&](bool top) {
    for (int i = 0; i <= capStacks; ++i) {
      // top: pole to equator; bottom: equator to pole
      const float t = static_cast<float>(top ? i : capStacks - i) / static_cast<float>(capStacks);
      const float theta = t * std::numbers::pi_v<float> * 0.5f;  // 0 at the pole
      const float ny = std::cos(theta) * (top ? 1.0f : -1.0f);
      const float nr = std::sin(theta);
      const float y = (top ? half : -half) + ny * radius;
      rings.push_back({y, i == (top ? 0 : capStacks) ? 0.0f : nr * radius, ny, nr, 0.0f});
    }
  };
  addCap(true);
  addCap(false);
  for (Ring& r : rings) r.v = total > 0 ? (r.y + total * 0.5f) / total : 0.5f;
  return Revolve("Capsule", rings, slices);
}

Mesh Mesh::Sphere(float radius, int slices, int stacks) {
  slices = std::max(slices, 3);
  stacks = std::max(stacks, 2);
  std::vector<Ring> rings;
  for (int i = 0; i <= stacks; ++i) {
    const float theta = std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(stacks);
    const float ny = std::cos(theta), nr = std::sin(theta);
    const bool pole = i == 0 || i == stacks;
    rings.push_back({ny * radius, pole ? 0.0f : nr * radius, ny, nr, 1.0f - static_cast<float>(i) / stacks});
  }
  return Revolve("Sphere", rings, slices);
}

Mesh Mesh::Box(Vec3 size) {
  const Vec3 h = size * 0.5f;
  // Each face: its normal and two in-plane axes (right, up) seen from outside.
  struct Face {
    Vec3 n, right, up;
  };
  const Face faces[6] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  std::vector<Vec3> positions, normals;
  std::vector<Vec2> uvs;
  std::vector<std::uint32_t> triangles;
  for (const Face& f : faces) {
    const auto base = static_cast<std::uint32_t>(positions.size());
    const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const Vec2& c : corners) {
      positions.push_back((f.n + f.right * c.x + f.up * c.y) * h);
      normals.push_back(f.n);
      uvs.emplace_back((c.x + 1) * 0.5f, (c.y + 1) * 0.5f);
    }
    triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  Mesh mesh("Cube");
  mesh.SetPositions(std::move(positions));
  mesh.SetNormals(std::move(normals));
  mesh.SetUvs(std::move(uvs));
  mesh.SetTriangles(std::move(triangles));
  return mesh;
}

Mesh Mesh::Quad(float width, float height) {
  const float w = width * 0.5f, h = height * 0.5f;
  Mesh mesh("Quad");
  mesh.SetPositions({{-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}});
  mesh.SetNormals({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}});
  mesh.SetUvs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  mesh.SetTriangles({0, 1, 2, 0, 2, 3});
  return mesh;
}

}  // namespace platform
