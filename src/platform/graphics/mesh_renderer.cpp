#include "platform/graphics/mesh_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/base/log.h"
#include "platform/core/game_object.h"

namespace platform {
namespace {

// Every look a MeshRenderer can name, the engine's own first.
std::vector<std::pair<std::string, MeshRenderer::Look>>& Looks() {
  static std::vector<std::pair<std::string, MeshRenderer::Look>> looks = {
      {"lit", {Shader::Lit(), false, false}},
      {"unlit", {Shader::Unlit(), false, false}},
  };
  return looks;
}

const MeshRenderer::Look* FindLook(std::string_view name) {
  for (const auto& [n, look] : Looks())
    if (n == name) return &look;
  return nullptr;
}

}  // namespace

void MeshRenderer::RegisterLook(std::string name, Look look) {
  for (auto& [n, existing] : Looks())
    if (n == name) {
      existing = std::move(look);
      return;
    }
  Looks().emplace_back(std::move(name), std::move(look));
}

bool MeshRenderer::drawsBehindWorld() const {
  const Look* found = FindLook(look);
  return found && found->behindWorld;
}

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& t) {
  t.Base<Behaviour>();
  t.Field("shape", &MeshFilter::shape);
}

namespace {

// The tessellations of the curved shapes, by slices around, coarse to fine;
// the stacks follow so that a step along the curve is as long as a step
// around it.
// Steps of a quarter or less, so that a shape gets few more triangles than
// its size on screen needs.
constexpr std::array kSlices{6, 8, 10, 12, 14, 16, 20, 24, 28, 32};
// The level drawn where the size on screen is not known: tessellated for
// figures a few dozen pixels across.
constexpr std::size_t kDefaultLevel = 5;
static_assert(kSlices[kDefaultLevel] == 16);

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

const Mesh* MeshFilter::BuiltinShape(std::string_view shape) { return BuiltinShape(shape, -1.0f); }

const Mesh* MeshFilter::BuiltinShape(std::string_view shape, float pixelRadius) {
  static const auto capsules =
      Levels("capsule", [](int slices) { return Mesh::Capsule(0.5f, 2.0f, slices, std::max(1, slices / 4)); });
  static const auto spheres = Levels("sphere", [](int slices) {
    // Half as many stacks as slices: a step along a meridian spans the angle
    // of a step around, so the silhouette keeps the same error seen from
    // any side. An even number of stacks keeps a ring on the equator, so the
    // sphere keeps its full width however coarse.
    return Mesh::Sphere(0.5f, slices, std::max(4, (slices / 2 + 1) / 2 * 2));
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
    const Look* found = FindLook(look);
    if (!found) {
      Log::Warning("MeshRenderer on '" + gameObject().Path() + "': unknown look '" + look + "', drawn lit");
      found = FindLook("lit");
    }
    material_ = std::make_unique<Material>(found->shader, color);
    material_->doubleSided = found->doubleSided;
  }
  return *material_;
}

}  // namespace platform
