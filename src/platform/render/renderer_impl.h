// Internals of the renderer shared by its frame, world and UI files: GL
// objects, program compilation and resource uploads.
#pragma once

#include <vector>

#include "platform/render/gl.h"
#include "platform/render/renderer.h"

namespace platform {

// Uniforms every program may declare, looked up once per link.
enum Builtin : int {
  kModel,
  kViewProjection,
  kNormalMatrix,
  kColor,
  kTexture,
  kCameraPosition,
  kLightDirection,
  kLightColor,
  kSkyColor,
  kGroundColor,
  kRim,
  kOutlineWidth,
  kViewportSize,
  kCameraRight,
  kCameraUp,
  kScreenSize,
  kParticleShape,
  kCameraDepthTexture,
  kBuiltinCount
};

// Fixed attribute locations, bound before linking so any program fits any
// vertex layout.
enum Attribute : GLuint {
  kAttrPosition = 0,
  kAttrNormal = 1,
  kAttrUv = 2,
  kAttrColor = 3,
  kAttrMode = 4,
  kAttrInstancePosition = 5,
  kAttrInstanceSize = 6,
};

constexpr int kUiFloatsPerVertex = 9;  // position 2, uv 2, colour 4, mode 1
const char* UiVertexSource();
const char* UiFragmentSource();

struct Renderer::Impl {
  std::shared_ptr<Shader> outline, particle, ui;
  Texture white;

  GLuint uiVao = 0, uiVbo = 0, uiIbo = 0;
  std::size_t uiIndexQuads = 0;  // quads the index buffer covers
  GLuint particleVao = 0, cornerVbo = 0, instanceVbo = 0;
  std::vector<float> scratch;  // interleaved vertices for uploads
  GLuint currentProgram = 0;
  // The camera depth texture and the framebuffer that draws into it.
  GLuint depthTexture = 0, depthFramebuffer = 0;
  glm::ivec2 depthSize{0};
  std::uint64_t passStamp = 0;
  // What every program of the world pass being drawn shares.
  struct PassValues {
    Mat4 viewProjection{1};
    Vec3 cameraPosition{0};
    Vec2 viewport{0};
    Lighting lighting;
  } pass;

  // A built program: its GL name and what was learned about it.
  struct Program {
    GLuint id = 0;
    detail::ProgramState* state = nullptr;
    GLint Loc(Builtin b) const { return state->builtin[b]; }
    explicit operator bool() const { return id != 0; }
  };
  /// Makes the program (with HAS_TEXTURE when `textured`) current; empty
  /// when it failed to build.
  Program Use(const Shader& shader, bool textured = false);
  /// Uploads the mesh when needed; false when it cannot be drawn.
  bool Upload(const Mesh& mesh);
  /// Uploads when needed and binds to texture unit 0.
  void Bind(const Texture& texture);
  static void UploadMipmaps(const Texture& texture);
  /// Uploads material values the program declares.
  void ApplyValues(const Program& program, const Material& material);
  static void SetBlend(BlendMode mode);
  /// Sets the pass values on the program, once per program and pass.
  void SetPassValues(const Program& p);
  /// The model and normal matrices of one draw.
  static void SetModel(const Program& p, const Mat4& model);
  /// Makes the depth texture `size` large; false when the GL refuses it.
  bool SizeDepthTexture(glm::ivec2 size);
};

// Texture unit of the camera depth texture; materials use unit 0.
constexpr GLint kDepthTextureUnit = 1;

}  // namespace platform
