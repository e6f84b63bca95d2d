#include "game/background_look.h"

#include "platform/graphics/mesh_renderer.h"

namespace game {
namespace {

// Placed at the far end of the depth range, so it is behind everything
// wherever it stands, and the depth buffer needs no clearing after it.
//
// The fragment stage takes a pair and a four from this stage, laid out as
// the UI's and the lit programs' inputs are: llvmpipe compiles the code that
// sets up a triangle's inputs for each layout of them at its first draw, at
// every start (a few milliseconds of the first level frame), and one layout
// serves all three. The pair is the clip position's height and w, whose
// ratio is the height on the screen; the four is the colour's distance to
// white (the colour itself would be read from the uniform in its place).
constexpr const char* kBackgroundVertex = R"(#version 300 es
in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform vec4 u_color;
out vec2 v_height;
out vec4 v_toWhite;
void main() {
  vec4 p = u_viewProjection * (u_model * vec4(a_position, 1.0));
  v_height = p.yw;
  v_toWhite = vec4(1.0) - u_color;
  gl_Position = vec4(p.xy, p.w * 0.99999, p.w);
}
)";

// Mixing towards white keeps a white surface exactly white, so a background
// that fades to white ends up plain white.
constexpr const char* kBackgroundFragment = R"(#version 300 es
precision highp float;
in vec2 v_height;
in vec4 v_toWhite;
out vec4 o_color;
void main() {
  float t = clamp(v_height.x / v_height.y * 0.5 + 0.5, 0.0, 1.0);
  o_color = vec4(1.0) - v_toWhite * vec4(vec3(1.0 - 0.28 * t * t), 1.0);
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
