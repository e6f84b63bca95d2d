// Shader programs in GLSL ES 3.00 (so they also run under WebGL2), and the
// named values that materials hand to them.
//
// Contract for programs made with Shader::FromSource:
//   attributes  a_position (vec3), a_normal (vec3), a_uv (vec2)
//   uniforms    u_model, u_viewProjection (mat4), u_normalMatrix (mat3),
//               u_color (vec4, the material's main colour),
//               u_texture (sampler2D),
//               u_cameraPosition (vec3), u_lightDirection (of unit length), u_lightColor,
//               u_skyColor, u_groundColor (vec3), u_rim (vec4: colour, strength),
//               u_viewportSize (vec2, framebuffer pixels)
//   _CameraDepthTexture (sampler2D) the depth of the opaque surfaces, in
//               passes whose camera asks for it (see CameraView)
//   named values every material value whose name the program declares as a
//               uniform (float, vec2, vec3 or vec4), e.g. "uniform vec4 _Center;"
//   HAS_TEXTURE defined (after the #version line) when the material has a
//               texture: each program is built with and without it, so
//               untextured surfaces never pay for sampling.
// Any of them may be left out; undeclared values are skipped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/gpu_object.h"

namespace platform {

/// Stable small id of a named shader value ("_Center" -> 3), shared by all
/// materials and programs; look it up once and keep it for hot paths.
int ShaderPropertyId(std::string_view name);
std::string_view ShaderPropertyName(int id);

namespace detail {
// What the renderer learned about a linked program.
struct ProgramState {
  bool compiled = false;  // compilation was attempted
  bool failed = false;
  std::vector<int> builtin;  // locations of the built-in uniforms
  struct Slot {
    int location = -2;  // -2: not looked up yet, -1: not declared
    std::uint32_t type = 0;
  };
  std::vector<Slot> properties;  // indexed by shader property id
  std::uint64_t passStamp = 0;   // the pass whose shared uniforms are set
};
}  // namespace detail

class Shader {
 public:
  Shader(std::string name, std::string vertexSource, std::string fragmentSource);

  static std::shared_ptr<Shader> FromSource(std::string name, std::string vertexSource, std::string fragmentSource);
  /// Soft key light, sky/ground ambient and rim: the look of the character.
  static const std::shared_ptr<Shader>& Lit();
  /// Main colour times texture, no lighting: backgrounds and flat surfaces.
  static const std::shared_ptr<Shader>& Unlit();

  const std::string& Name() const { return name_; }
  const std::string& VertexSource() const { return vertex_; }
  const std::string& FragmentSource() const { return fragment_; }
  /// Whether the fragment source may discard, so that a draw of it need not
  /// cover what it is drawn over.
  bool MayDiscard() const { return mayDiscard_; }

  // The programs without and with HAS_TEXTURE.
  mutable detail::GpuObject gpu[2];
  mutable detail::ProgramState state[2];

 private:
  std::string name_, vertex_, fragment_;
  bool mayDiscard_;
};

}  // namespace platform
