#include "platform/graphics/mesh_renderer.h"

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

const Mesh* MeshFilter::BuiltinShape(std::string_view shape) {
  // Tessellated for figures a few dozen pixels across: per-pixel lighting
  // keeps them smooth, and every triangle costs on a software rasterizer.
  static const Mesh capsule = [] {
    Mesh m = Mesh::Capsule(0.5f, 2.0f, 16, 4);
    m.SetName("capsule");
    return m;
  }();
  static const Mesh sphere = [] {
    Mesh m = Mesh::Sphere(0.5f, 16, 10);
    m.SetName("sphere");
    return m;
  }();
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
  if (shape == "capsule") return &capsule;
  if (shape == "sphere") return &sphere;
  if (shape == "box") return &box;
  if (shape == "quad") return &quad;
  return nullptr;
}

const Mesh* MeshFilter::mesh() const { return custom_ ? custom_.get() : BuiltinShape(shape); }

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
  t.Base<Behaviour>();
  t.Field("look", &MeshRenderer::look);
  t.Field("color", &MeshRenderer::color);
  t.Field("sortingOrder", &MeshRenderer::sortingOrder);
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
