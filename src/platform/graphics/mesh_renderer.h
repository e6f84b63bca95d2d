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
  /// The built-in shapes are one unit across (the capsule two units tall);
  /// the object's scale sizes them.
  std::string shape = "box";

  /// The mesh drawn: the one set by code, else the built-in shape; null for
  /// an unknown shape name or an empty one without a mesh.
  const Mesh* mesh() const;
  void SetMesh(std::shared_ptr<Mesh> mesh) { custom_ = std::move(mesh); }

  /// The mesh to draw where the object's radius covers `pixelRadius`
  /// pixels on screen: a curved built-in shape in the coarsest of its
  /// tessellations whose silhouette stays within kSilhouetteError pixels of
  /// the true curve (every triangle costs, most of all on a software
  /// rasterizer); other meshes as they are.
  const Mesh* MeshForScreen(float pixelRadius) const;
  /// The radius of the shape in world units under `model`, the size that
  /// MeshForScreen measures: across the capsule's round section, the
  /// sphere's largest axis, half the largest side of the others.
  float WorldRadius(const Mat4& model) const;

  /// The shared built-in mesh of that shape name, or null.
  static const Mesh* BuiltinShape(std::string_view shape);
  /// The same, tessellated for `pixelRadius` pixels on screen.
  static const Mesh* BuiltinShape(std::string_view shape, float pixelRadius);
  /// The largest gap between the drawn and the true silhouette, in pixels.
  static constexpr float kSilhouetteError = 0.75f;

  static void Reflect(TypeBuilder<MeshFilter>& t);

 private:
  std::shared_ptr<Mesh> custom_;
};

class MeshRenderer : public Behaviour {
 public:
  /// How a look draws: registered by name at start-up. The engine's own
  /// are "lit" and "unlit"; a game adds its own.
  struct Look {
    std::shared_ptr<Shader> shader;
    /// Seen from either side.
    bool doubleSided = false;
    /// Drawn first, in a pass of its own behind the rest of the world; its
    /// shader keeps the depth at the far end, as no pass clears it after.
    bool behindWorld = false;
  };
  /// Makes `name` a look that renderers can name (replacing an earlier one).
  static void RegisterLook(std::string name, Look look);

  /// The name of a registered look; an unknown one draws lit, with a warning.
  std::string look = "lit";
  Color color = Color::White();
  /// Draw order among transparent surfaces; higher draws later.
  int sortingOrder = 0;
  /// Drawn after the backgrounds and under every other surface, whatever the
  /// depths: a guide figure (the target pose) that the scene's own figures
  /// always cover, even where the two stand in the same place.
  bool underlay = false;

  /// This renderer's own material (made on first use from `look` and
  /// `color`); changes to it show on the next frame. Its blending follows
  /// its colour: a translucent colour blends, an opaque one does not.
  Material& material();
  /// The look is drawn behind the rest of the world.
  bool drawsBehindWorld() const;

  static void Reflect(TypeBuilder<MeshRenderer>& t);

 private:
  std::unique_ptr<Material> material_;
};

}  // namespace platform
