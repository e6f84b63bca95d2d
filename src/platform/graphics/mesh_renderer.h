// The scene's visible surfaces: a MeshFilter holds the mesh (a built-in
// shape or one built by code), a MeshRenderer draws it with its own material
// instance (a main colour, the shader look, named shader values).
#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace platform {

class MeshFilter : public Behaviour {
 public:
  /// "capsule", "sphere", "box", "quad", or empty for a mesh set by code.
  std::string shape = "box";

  /// The mesh drawn: the one set by code, else the built-in shape.
  const Mesh* mesh() const;
  void SetMesh(std::shared_ptr<Mesh> mesh) { custom_ = std::move(mesh); }

  static void Reflect(TypeBuilder<MeshFilter>& t);

 private:
  std::shared_ptr<Mesh> custom_;
};

class MeshRenderer : public Behaviour {
 public:
  /// "lit" (the character's look), "unlit", or "background".
  std::string look = "lit";
  Color color = Color::White();
  /// Draw order among transparent surfaces; higher draws later.
  int sortingOrder = 0;

  /// This renderer's own material (made on first use from `look` and
  /// `color`); changes to it show on the next frame.
  Material& material();

  static void Reflect(TypeBuilder<MeshRenderer>& t);

 private:
  std::unique_ptr<Material> material_;
};

}  // namespace platform
