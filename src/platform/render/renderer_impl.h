// Internals of the renderer shared by its frame, world and UI files: GL
// objects, program compilation and resource uploads.
#pragma once

#include <memory>
#include <string>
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
  kAttrInstancePosition = 5,
  kAttrInstanceSize = 6,
};

// One colour everywhere: outline hulls and the retained pass's fills.
inline constexpr const char* kFlatFragment = R"(#version 300 es
precision highp float;
uniform vec4 u_color;
out vec4 o_color;
void main() { o_color = u_color; }
)";

constexpr int kUiFloatsPerVertex = 8;  // position 2, uv 2, colour 4
const char* UiVertexSource();
std::string UiFragmentSource();
std::string UiTextFragmentSource();

// What a retained pass's picture was drawn from; equal inputs draw an equal
// picture.
struct RetainedInputs {
  struct Surface {
    const Mesh* mesh;
    std::uint64_t meshRevision;
    const Material* material;
    const Shader* shader;
    const Texture* texture;
    std::uint64_t textureRevision;
    Color color;
    BlendMode blend;
    bool doubleSided;
    int outline;
    std::size_t valueCount;  // how many of `values` are this surface's
    Mat4 model;
  };
  glm::ivec2 drawableSize{0};
  float pixelScale = 0;
  int samples = 0;
  bool writeDepth = false;
  Mat4 view{0}, projection{0};
  Lighting lighting;
  std::vector<Surface> surfaces;
  std::vector<MaterialValue> values;  // every surface's, in order
  std::vector<float> outlineWidths;   // 0 for an outline that does not show

  bool operator==(const RetainedInputs& other) const;
};

// A retained pass's picture, in textures of the frame area it covers: the
// surfaces in premultiplied colour, and each outline's share of the pixels
// beside the outlined surfaces, laid over the frame in its colour of the
// moment. Drawing makes the surfaces' picture and, when the frame has
// multisampling, a coverage picture (each outline's hulls in r, g, b; the
// outlined surfaces in alpha) into samples, resolved, and the outlines'
// shares made from the coverage; without, each outline's hulls are drawn
// straight into its share.
struct RetainedLayer {
  static constexpr int kDrawn = 2;  // the surfaces, the coverage
  GLuint textures[kDrawn] = {}, textureFramebuffers[kDrawn] = {};
  GLuint sampleBuffers[kDrawn] = {}, sampleFramebuffers[kDrawn] = {};
  GLuint shares[kRetainedOutlines] = {}, shareFramebuffers[kRetainedOutlines] = {};
  GLuint depthStencil = 0;
  glm::ivec2 capacity{0};  // the size the buffers are allocated at
  int samples = 0;
  glm::ivec2 origin{0}, size{0};  // of the picture within the frame's area, pixels
  // Triangles over the cells with something in them: the surfaces', then
  // each outline's.
  struct Cells {
    GLint first = 0;
    GLsizei count = 0;
  };
  Cells cells[1 + kRetainedOutlines];
  GLuint cellVao = 0, cellVbo = 0;
  bool drawn = false;
  bool failed = false;       // the GL cannot draw into the buffers
  bool scratchHeld = false;  // the buffers only drawing needs hold storage
  unsigned sharesHeld = 0;   // the outlines whose shares hold storage, a bit each
  bool stencil = true;       // drawn with a depth and stencil buffer
  RetainedInputs inputs;     // what the picture was drawn from
  RetainedInputs previous;   // the pass's inputs in the frame before

  ~RetainedLayer();
  /// Buffers at least `size` large with that many samples; false when the
  /// GL cannot draw into them.
  bool Reserve(glm::ivec2 size, int samples, bool stencil);
  /// Hands back the storage that only drawing the picture needs (depth and
  /// stencil, the samples, the coverage): the picture is laid far more often
  /// than drawn, and these are the larger part of its memory. Reserve sizes
  /// them again.
  void ReleaseScratch();
  /// Whether the picture shows outline `outline` (its inputs give it a width).
  bool Shown(int outline) const;
  /// The outlines the picture shows, a bit each.
  unsigned ShownOutlines() const;
  /// The framebuffer that picture `i` is drawn into.
  GLuint DrawFramebuffer(int i) const { return samples > 0 ? sampleFramebuffers[i] : textureFramebuffers[i]; }
};

struct Renderer::Impl {
  std::shared_ptr<Shader> outline, particle, ui, uiText;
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
  // Retained passes: their pictures in the order the frame draws them, the
  // programs that make and lay them, and the unit square they are laid on.
  std::vector<std::unique_ptr<RetainedLayer>> layers;
  std::shared_ptr<Shader> layerShares, layerOutline;
  GLuint squareVao = 0, squareVbo = 0;
  GLuint emptyVao = 0;     // no attribute arrays: PrepareAhead's draws
  RetainedInputs inputs;   // this frame's, compared with the layer's
  bool intoLayer = false;  // blending keeps a picture to lay over the frame
  bool linked = false;     // a program was built since the frame began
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
  /// Compiles and links the program (with HAS_TEXTURE when `textured`)
  /// unless it is built, without waiting for the driver's outcome.
  void Build(const Shader& shader, bool textured = false);
  /// Makes the program current, built first when needed; empty when it
  /// failed to build.
  Program Use(const Shader& shader, bool textured = false);
  /// Uploads the mesh when needed; false when it cannot be drawn.
  bool Upload(const Mesh& mesh);
  /// Uploads when needed and binds to texture unit 0.
  void Bind(const Texture& texture);
  static void UploadMipmaps(const Texture& texture);
  /// Uploads material values the program declares.
  void ApplyValues(const Program& program, const Material& material);
  static void SetBlend(BlendMode mode);
  /// SetBlend, or while drawing a retained picture the same blending in
  /// premultiplied form with transmittance in alpha.
  void SetSurfaceBlend(BlendMode mode) const;
  /// Sets the pass values on the program, once per program and pass.
  void SetPassValues(const Program& p);
  /// The model and normal matrices of one draw.
  static void SetModel(const Program& p, const Mat4& model);
  /// Binds `framebuffer` for a pass of a retained picture, once the work
  /// queued before it is done (nothing when it is bound already).
  static void BeginLayerPass(GLuint framebuffer);
  /// The programs that make and lay retained pictures (with `coverage`,
  /// those of a frame with samples), built on the first call; false when
  /// one does not build.
  bool BuildLayerPrograms(bool coverage);
  /// Draws colour `c` over the whole viewport (a retained picture's).
  void FillViewport(const Color& c);
  /// Makes the depth texture `size` large; false when the GL refuses it.
  bool SizeDepthTexture(glm::ivec2 size);
};

// Texture unit of the camera depth texture; materials use unit 0.
constexpr GLint kDepthTextureUnit = 1;

}  // namespace platform
