// Triangle meshes on the CPU: positions, normals, texture coordinates and
// triangle indices, with the built-in shapes (capsule, sphere, box, quad) and
// normals computed from triangles for meshes built by code. The renderer
// uploads a mesh to the GPU when it is first drawn and again after a change.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/render/gpu_object.h"

namespace platform {

struct MeshBounds {
  Vec3 min{0}, max{0};
  Vec3 Center() const { return (min + max) * 0.5f; }
  Vec3 Size() const { return max - min; }
};

class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  const std::vector<Vec3>& Positions() const { return positions_; }
  const std::vector<Vec3>& Normals() const { return normals_; }
  const std::vector<Vec2>& Uvs() const { return uvs_; }
  /// Three indices per triangle, counter-clockwise seen from the front.
  const std::vector<std::uint32_t>& Triangles() const { return triangles_; }

  void SetPositions(std::vector<Vec3> positions);
  void SetNormals(std::vector<Vec3> normals);
  void SetUvs(std::vector<Vec2> uvs);
  void SetTriangles(std::vector<std::uint32_t> triangles);
  /// Per-vertex normals from the area-weighted normals of the triangles that
  /// share the vertex; a vertex on no (or only degenerate) triangles gets +Z.
  void RecalculateNormals();

  /// Empty when the mesh can be drawn, otherwise what is wrong with it.
  std::string Validate() const;
  MeshBounds ComputeBounds() const;
  /// ComputeBounds, kept until the mesh changes.
  const MeshBounds& Bounds() const;
  std::size_t VertexCount() const { return positions_.size(); }
  std::size_t TriangleCount() const { return triangles_.size() / 3; }
  /// Changes with every edit; the renderer re-uploads when it differs.
  std::uint64_t Revision() const { return revision_; }

  /// Built-in shapes, centred on the origin. The capsule and its height run
  /// along Y; the quad lies in the XY plane facing +Z.
  /// The default tessellation keeps silhouettes within about half a pixel of
  /// the true curve for a body part filling a tenth of a phone screen.
  static Mesh Capsule(float radius = 0.5f, float height = 2.0f, int slices = 20, int capStacks = 6);
  static Mesh Sphere(float radius = 0.5f, int slices = 20, int stacks = 12);
  static Mesh Box(Vec3 size = Vec3(1.0f));
  static Mesh Quad(float width = 1.0f, float height = 1.0f);

  // The renderer's upload of this mesh.
  mutable detail::GpuObject gpu;

 private:
  void Touch() { revision_ = detail::NextRevision(); }

  std::string name_;
  std::vector<Vec3> positions_;
  std::vector<Vec3> normals_;
  std::vector<Vec2> uvs_;
  std::vector<std::uint32_t> triangles_;
  std::uint64_t revision_ = detail::NextRevision();
  mutable MeshBounds bounds_;
  mutable std::uint64_t boundsRevision_ = 0;  // revision_ that bounds_ was computed for
};

}  // namespace platform
