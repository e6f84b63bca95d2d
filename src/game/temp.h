// A quad built by code: gives the mesh holder on its object a flat
// rectangle of `width` by `height` half-extents when it is first enabled.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/render/mesh.h"

namespace game {

class temp : public platform::Behaviour {
 public:
  void Start() override;

  /// A quad in the XY plane facing +Z, centred on the origin: `w` and `h`
  /// are half its width and height. Named "ScriptedMesh".
  static std::shared_ptr<platform::Mesh> CreateMesh(float w, float h);

  float width = 0.5f;
  float height = 0.5f;

  static void Reflect(platform::TypeBuilder<temp>& t);
};

}  // namespace game
