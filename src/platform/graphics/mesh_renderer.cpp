#include "platform/graphics/mesh_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/base/log.h"
#include "platform/core/game_object.h"

namespace platform {
namespace {

// Placed at the far end of the depth range, so it is behind everything
// wherever it stands, and the depth buffer needs no clearing after it.
constexpr const char* kBackgroundVertex = R"(#version 300 es
in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
void main() {
  vec4 p = u_viewProjection * (u_model * vec4(a_position, 1.0));
  gl_Position = vec4(p.xy, p.w * 0.99999, p.w);
}
)";

// Mixing towards white keeps a white surface exactly white, so a background
// that fades to white ends up plain white.
constexpr const char* kBackgroundFragment = R"(#version 300 es
precision highp float;
uniform vec4 u_color;
uniform vec2 u_viewportSize;
out vec4 o_color;
void main() {
  float t = clamp(gl_FragCoord.y / max(u_viewportSize.y, 1.0), 0.0, 1.0);
  o_color = vec4(mix(u_color.rgb, vec3(1.0), 0.28 * t * t), u_color.a);
}
)";

}  // namespace

const std::shared_ptr<Shader>& BackgroundShader() {
  static const std::shared_ptr<Shader> shader = Shader::FromSource("Background", kBackgroundVertex, kBackgroundFragment);
  return shader;
}

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& t) {
  t.Base<Behaviour>();
  t.Field("shape", &MeshFilter::shape);
}

namespace {

// The tessellations of the curved shapes, by slices around, coarse to fine;
// the stacks follow so that a step along the curve is as long as a step
// around it.
constexpr std::array kSlices{6, 8, 10, 12, 16, 24, 32};
// The level drawn where the size on screen is not known: tessellated for
// figures a few dozen pixels across.
constexpr std::size_t kDefaultLevel = 4;

template <class Build>
std::array<Mesh, kSlices.size()> Levels(const char* name, Build build) {
  std::array<Mesh, kSlices.size()> levels;
  for (std::size_t i = 0; i < kSlices.size(); ++i) {
    levels[i] = build(kSlices[i]);
    levels[i].SetName(name);
  }
  return levels;
}

std::size_t LevelFor(float pixelRadius) {
  for (std::size_t i = 0; i < kSlices.size(); ++i) {
    const float gap = pixelRadius * (1.0f - std::cos(std::numbers::pi_v<float> / static_cast<float>(kSlices[i])));
    if (gap <= MeshFilter::kSilhouetteError) return i;
  }
  return kSlices.size() - 1;
}

}  // namespace

const Mesh* MeshFilter::BuiltinShape(std::string_view shape) {
  return BuiltinShape(shape, -1.0f);
}

const Mesh* MeshFilter::BuiltinShape(std::string_view shape, float pixelRadius) {
  static const auto capsules = Levels("capsule", [](int slices) {
    return Mesh::Capsule(0.5f, 2.0f, slices, std::max(1, slices / 4));
  });
  static const auto spheres = Levels("sphere", [](int slices) {
    // An even number of stacks keeps a ring on the equator, so the sphere
    // keeps its full width however coarse.
    return Mesh::Sphere(0.5f, slices, std::max(4, (slices * 5 / 8 + 1) / 2 * 2));
  });
  static const Mesh box = [] {
    Mesh m = Mesh::Box();
    m.SetName("box");
    return m;
  }();
  static const Mesh quad = [] {
    Mesh m = Mesh::Quad();
    m.SetName("quad");
    return m;
  }();
  const std::size_t level = pixelRadius >= 0 ? LevelFor(pixelRadius) : kDefaultLevel;
  if (shape == "capsule") return &capsules[level];
  if (shape == "sphere") return &spheres[level];
  if (shape == "box") return &box;
  if (shape == "quad") return &quad;
  return nullptr;
}

const Mesh* MeshFilter::MeshForScreen(float pixelRadius) const {
  return custom_ ? custom_.get() : BuiltinShape(shape, pixelRadius);
}

float MeshFilter::WorldRadius(const Mat4& model) const {
  const float x = glm::length(Vec3(model[0])), y = glm::length(Vec3(model[1])), z = glm::length(Vec3(model[2]));
  if (shape == "capsule") return 0.5f * std::max(x, z);
  return 0.5f * std::max({x, y, z});
}

const Mesh* MeshFilter::mesh() const { return custom_ ? custom_.get() : BuiltinShape(shape); }

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
  t.Base<Behaviour>();
  t.Field("look", &MeshRenderer::look);
  t.Field("color", &MeshRenderer::color);
  t.Field("sortingOrder", &MeshRenderer::sortingOrder);
  t.Field("underlay", &MeshRenderer::underlay);
}

Material& MeshRenderer::material() {
  if (!material_) {
    std::shared_ptr<Shader> shader;
    if (look == "lit") {
      shader = Shader::Lit();
    } else if (look == "unlit") {
      shader = Shader::Unlit();
    } else if (look == "background") {
      shader = BackgroundShader();
    } else {
      Log::Warning("MeshRenderer on '" + gameObject().Path() + "': unknown look '" + look + "', drawn lit");
      shader = Shader::Lit();
    }
    material_ = std::make_unique<Material>(std::move(shader), color);
    // Backgrounds are seen from either side and may be turned to face the camera any way.
    material_->doubleSided = look == "background";
  }
  return *material_;
}

}  // namespace platform
