/*
 * At start, builds a four-vertex quad from the two half-extents and hands it to the MeshFilter on
 * the same object.
 */
#include "game/temp.h"

#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/graphics/mesh_renderer.h"

namespace game {

void temp::Reflect(platform::TypeBuilder<temp>& t) {
  t.Base<platform::Behaviour>();
  t.Field("width", &temp::width);
  t.Field("height", &temp::height);
}

std::shared_ptr<platform::Mesh> temp::CreateMesh(float w, float h) {
  auto mesh = std::make_shared<platform::Mesh>("ScriptedMesh");
  mesh->SetPositions({{-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}});
  mesh->SetUvs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  // Both triangles share the 0-2 diagonal and run counter-clockwise seen from +Z. The normals are
  // computed from this order, so positions and triangles must be set first.
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  mesh->RecalculateNormals();
  return mesh;
}

void temp::Start() {
  platform::MeshFilter* filter = GetComponent<platform::MeshFilter>();
  if (!filter) {
    platform::Log::Warning("'" + gameObject().Path() + "' has no MeshFilter for its built quad");
    return;
  }
  filter->SetMesh(CreateMesh(width, height));
}

}  // namespace game
