#include "game/background_look.h"

#include "platform/graphics/mesh_renderer.h"

namespace game {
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

const std::shared_ptr<platform::Shader>& BackgroundShader() {
  static const std::shared_ptr<platform::Shader> shader =
      platform::Shader::FromSource("Background", kBackgroundVertex, kBackgroundFragment);
  return shader;
}

void RegisterLooks() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  platform::MeshRenderer::RegisterLook("background", {BackgroundShader(), true, true});
}

}  // namespace game
