/*
 * Two behaviours copy their fields into a renderer's material on every update, so a value changed
 * at run time reaches the shader without further calls. They share the cached property ids and the
 * helper for the centre. Without a renderer nothing is written, while a missing centre skips only
 * its own property and leaves the value the material already has.
 */
#include "game/round_mesh.h"

#include "platform/render/shader.h"

namespace game {
namespace {
// Looked up once: the names are hashed only on the first frame.
int CenterId() {
  static const int id = platform::ShaderPropertyId("_Center");
  return id;
}
int DirectionId() {
  static const int id = platform::ShaderPropertyId("_Direction");
  return id;
}
int PowerId() {
  static const int id = platform::ShaderPropertyId("_Power");
  return id;
}
int OffsetId() {
  static const int id = platform::ShaderPropertyId("_Offset");
  return id;
}

// Sends the position relative to the centre's parent, which differs from the world position once
// that parent is moved, turned or scaled.
void SetCenter(platform::Material& material, const platform::Ref<platform::Transform>& center) {
  if (platform::Transform* c = center.Get()) material.SetVector(CenterId(), platform::Vec4(c->localPosition(), 0));
}
}  // namespace

void RoundMesh::Reflect(platform::TypeBuilder<RoundMesh>& t) {
  t.Base<platform::Behaviour>();
  t.Field("Center", &RoundMesh::Center);
  t.Field("Material", &RoundMesh::Material);
  t.Field("Power", &RoundMesh::Power);
  t.Field("Direction", &RoundMesh::Direction);
}

void RoundMesh::Update() {
  platform::MeshRenderer* renderer = Material.Get();
  if (!renderer) return;
  platform::Material& material = renderer->material();
  SetCenter(material, Center);
  material.SetVector(DirectionId(), platform::Vec4(Direction, 0));
  material.SetFloat(PowerId(), Power);
}

void RoundMeshV2::Reflect(platform::TypeBuilder<RoundMeshV2>& t) {
  t.Base<platform::Behaviour>();
  t.Field("Center", &RoundMeshV2::Center);
  t.Field("Material", &RoundMeshV2::Material);
  t.Field("Power", &RoundMeshV2::Power);
  t.Field("Offset", &RoundMeshV2::Offset);
}

void RoundMeshV2::Update() {
  platform::MeshRenderer* renderer = Material.Get();
  if (!renderer) return;
  platform::Material& material = renderer->material();
  SetCenter(material, Center);
  material.SetFloat(PowerId(), Power);
  // This variant sends a single number where the other sends a direction; it never writes
  // "_Direction".
  material.SetFloat(OffsetId(), Offset);
}

}  // namespace game
