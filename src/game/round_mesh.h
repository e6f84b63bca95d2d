// Shader feeders: every frame they hand a centre object's position and a few
// numbers to a material, for shaders that bend or round a mesh around that
// centre ("_Center", "_Direction", "_Power", "_Offset").
#pragma once

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/graphics/mesh_renderer.h"

namespace game {

class RoundMesh : public platform::Behaviour {
 public:
  /// "_Center", "_Direction", "_Power", in that order.
  void Update() override;

  platform::Ref<platform::Transform> Center;
  /// The renderer whose own material is fed.
  platform::Ref<platform::MeshRenderer> Material;
  float Power = 0;
  platform::Vec3 Direction{0};

  static void Reflect(platform::TypeBuilder<RoundMesh>& t);
};

class RoundMeshV2 : public platform::Behaviour {
 public:
  /// "_Center", "_Power", "_Offset", in that order.
  void Update() override;

  platform::Ref<platform::Transform> Center;
  platform::Ref<platform::MeshRenderer> Material;
  float Power = 0;
  float Offset = 0;

  static void Reflect(platform::TypeBuilder<RoundMeshV2>& t);
};

}  // namespace game
