// The renderer over OpenGL ES 3.0. A frame is a sequence of passes: world
// passes (meshes with materials, outlines, particles) seen by a camera, and
// UI passes (images and text) in pixels from the bottom-left corner. Draw
// calls only record; a pass is drawn when it ends, so everything handed to a
// pass (meshes, materials, textures) must stay alive until then. Recording
// and drawing reuse their storage: a steady frame allocates nothing.
//
// A GL ES 3.0 context must be current when the renderer is created and
// whenever it is used.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/render/font.h"
#include "platform/render/glyph_atlas.h"
#include "platform/render/image.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/text_layout.h"
#include "platform/render/texture.h"

namespace platform {

struct FrameSettings {
  glm::ivec2 drawableSize{540, 960};  // pixels of the area drawn in
  float pixelScale = 1;               // framebuffer pixels per window pixel (high-DPI)
  Color clearColor = Color::Black();
  /// Where the area drawn in starts in the framebuffer, from its bottom-left
  /// corner. Anything outside the area (bands beside a portrait game on a
  /// wide window) is cleared to bandColor and never drawn on. Shaders that
  /// read gl_FragCoord see framebuffer pixels, so a side band shifts x.
  glm::ivec2 viewportOrigin{0};
  Color bandColor = Color::Black();
  /// The part of the area that the frame's draws test or write depth and
  /// stencil in (pixels from the area's bottom-left corner: x, y, width,
  /// height): only that part of the depth and stencil is cleared, and
  /// outside it they hold whatever they held. The whole area when the width
  /// or height is negative, none when it is 0.
  glm::ivec4 depthStencilArea{0, 0, -1, -1};
};

struct CameraView {
  Mat4 view{1};        // world to camera; the camera looks down -Z
  Mat4 projection{1};  // camera to clip space
  bool clearDepth = true;
  /// False: the pass's opaque surfaces leave the depth buffer as it was, so
  /// whatever later passes draw covers them wherever the two meet.
  bool writeDepth = true;
  /// Keeps the depth of the frame's opaque surfaces in a texture that the
  /// pass's shaders read as `uniform sampler2D _CameraDepthTexture;` (window
  /// depth 0..1 in .r at gl_FragCoord.xy / u_viewportSize; 1 where nothing
  /// opaque is). Each pass adds its opaque surfaces before it draws.
  bool depthTexture = false;
  /// Keeps the pass's picture, its outlines included, from frame to frame:
  /// while everything it is drawn from stays the same (the frame's size, the
  /// camera, the lighting, each surface's mesh, material and model, which
  /// outlines show and how wide), the pass is laid over the frame as that
  /// picture in one draw instead of drawing its surfaces again. Outline
  /// colours may change freely. A retained pass writes no depth and sees
  /// none from earlier passes, so it lies under whatever follows, outlines
  /// of later passes included. With multisampling, an outline covers its
  /// share of an edge pixel over the outlined surface's colour. Passes with
  /// particles, a depth texture or more than kRetainedOutlines outlines are
  /// drawn as usual.
  bool retained = false;
};

/// The outlines a retained pass can keep.
constexpr int kRetainedOutlines = 3;

/// The light of world passes: a soft key light, sky/ground ambient and a rim.
struct Lighting {
  Vec3 direction = glm::normalize(Vec3(0.45f, -0.75f, -0.5f));  // where the light travels
  Color key{0.78f, 0.75f, 0.7f, 1};
  Color sky{0.5f, 0.52f, 0.58f, 1};
  Color ground{0.3f, 0.27f, 0.28f, 1};
  Color rim{1, 1, 1, 1};
  float rimStrength = 0.28f;
};

/// An outline around every mesh drawn with it: one silhouette per outline,
/// each pixel blended once, so a translucent colour stays even.
struct OutlineStyle {
  Color color = Color::White();
  float width = 4;  // window pixels
};

struct Particle {
  Vec3 position{0};
  float size = 0.1f;   // world units across
  float rotation = 0;  // radians, around the view direction
  Color color = Color::White();
};

enum class ParticleShape : std::uint8_t { SoftDot, Square, Textured };

struct ParticleStyle {
  BlendMode blend = BlendMode::Additive;
  ParticleShape shape = ParticleShape::SoftDot;
  const Texture* texture = nullptr;  // for ParticleShape::Textured
};

struct UiImage {
  Rect rect;                         // UI units
  Color color = Color::White();      // multiplies the texture
  const Texture* texture = nullptr;  // null: a plain coloured rectangle
  Rect uv{0, 0, 1, 1};
  float rotation = 0;      // radians, counter-clockwise around the pivot
  Vec2 pivot{0.5f, 0.5f};  // fraction of the rectangle
};

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int uiQuads = 0;
};

struct RetainedLayer;

class Renderer {
 public:
  /// Null when the current context cannot run the renderer (reason in `error`).
  static std::unique_ptr<Renderer> Create(std::string* error = nullptr);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Clears the framebuffer and starts recording a frame.
  void BeginFrame(const FrameSettings& settings);
  /// Finishes open passes. The window presents afterwards.
  void EndFrame();

  void SetLighting(const Lighting& lighting) { lighting_ = lighting; }
  const Lighting& GetLighting() const { return lighting_; }

  void BeginWorld(const CameraView& camera);
  /// Queues a mesh for the pass: it is drawn at EndWorld, so the mesh and
  /// the material must live until then.
  void DrawMesh(const Mesh& mesh, const Material& material, const Mat4& model, int outline = -1);
  /// An outline for this world pass; pass its id to DrawMesh.
  int AddOutline(const OutlineStyle& style);
  /// The particles are copied; the style's texture must stay alive.
  void DrawParticles(std::span<const Particle> particles, const ParticleStyle& style = {});
  /// Says that particles with (or without) a texture are to be drawn in a
  /// frame to come: their program is built beside the frames' first ones.
  void PrepareParticles(bool textured);
  void EndWorld();

  /// UI units span `size` over the whole framebuffer; {0, 0} means window pixels.
  void BeginUi(Vec2 size = Vec2(0));
  void DrawImage(const UiImage& image);
  void DrawText(std::string_view text, const Rect& rect, const TextStyle& style);
  /// Width of the widest line and the height of all lines, in UI units.
  Vec2 MeasureText(std::string_view text, const Rect& rect, const TextStyle& style);
  void EndUi();

  /// The regular and bold fonts of text (the system's DejaVu fonts by default).
  void SetFonts(std::shared_ptr<Font> regular, std::shared_ptr<Font> bold);
  bool HasFont() const { return regular_ || bold_; }

  /// The framebuffer as it is now (call after EndFrame, before presenting).
  Bitmap ReadPixels() const;
  /// Waits until the GPU has finished every command given so far.
  void Finish() const;
  /// Between frames, while the program waits for the driver: has the driver
  /// prepare one more of the renderer's own programs (lit, unlit, UI) for
  /// drawing, ahead of the frame that first draws with it; false once all
  /// are. Draws nothing.
  bool PrepareAhead();
  const RenderStats& Stats() const { return stats_; }
  Vec2 UiSize() const { return uiSize_; }

 private:
  struct Impl;
  Renderer();
  struct DrawItem {
    const Mesh* mesh;
    const Material* material;
    Mat4 model;
    int outline;
    float depth;  // distance along the view direction
  };
  struct ParticleBatch {
    std::size_t first, count;
    ParticleStyle style;
  };
  struct UiBatch {
    const Texture* texture;
    std::size_t firstQuad, quadCount;
    bool text;  // glyphs of the distance-field atlas
  };
  // The world pass: FlushWorld runs these steps in their order. Items
  // order_[0, opaqueCount) are opaque, the rest blended.
  void FlushWorld();
  void BeginWorldPass();
  std::size_t SortWorldItems();  // returns opaqueCount
  /// Adds the opaque items to the depth texture.
  void DrawDepthTexture(std::size_t opaqueCount);
  void DrawOpaquePass(std::size_t opaqueCount);
  void DrawBlendedPass(std::size_t opaqueCount);
  /// Into a retained layer, outline i's hulls write 1: into colour channel i
  /// of the coverage when the layer has samples, else into share i.
  void DrawOutlinePass(const RetainedLayer* into = nullptr);
  void DrawParticlePass();
  void EndWorldPass();
  void DrawSurface(const DrawItem& item, bool markStencil);
  /// Lays the retained pass over the frame, drawing its picture first when
  /// what it shows changed; false when it cannot be kept on this GL.
  bool DrawRetainedPass(std::size_t opaqueCount);
  /// Draws the pass's surfaces and outlines into the layer's picture.
  bool DrawRetainedPicture(RetainedLayer& layer, std::size_t opaqueCount, int samples);
  void FindCells(RetainedLayer& layer);
  void DrawElements(const Mesh& mesh);
  void FlushUi();
  /// Clears the frame's depth and stencil where FrameSettings says.
  void ClearDepthStencil();
  /// Makes the frame's colour clear if it is still to be made.
  void ClearColorNow();
  /// Whether an opaque surface among the first opaqueCount items covers
  /// every pixel of the frame's area, so that nothing under it shows.
  bool OpaqueSurfaceCoversArea(std::size_t opaqueCount) const;
  /// The frame's area as the GL viewport.
  void SetViewport() const;
  /// Whether the programs PrepareAhead prepares are built.
  bool AheadProgramsBuilt() const;
  /// Has the driver free what its compiler keeps between programs.
  void ReleaseCompiler();
  void PushQuad(const Texture* texture, const Vec2 corners[4], Vec2 uvMin, Vec2 uvMax, const Color& color, bool text);

  std::unique_ptr<Impl> impl_;
  FrameSettings frame_;
  Lighting lighting_;
  CameraView camera_;
  bool inFrame_ = false, inWorld_ = false, inUi_ = false;
  bool banded_ = false;                  // the frame's area is less than the framebuffer
  bool colorPending_ = false;            // the frame's colour clear is still to be made
  bool depthClearedEverywhere_ = false;  // the frame's depth and stencil area is the whole area
  bool depthUsed_ = false;               // a world pass wrote depth since the frame's clear
  bool depthTextureUsed_ = false;        // the depth texture was drawn since the frame began
  std::size_t retainedPasses_ = 0;       // retained passes drawn since the frame began
  std::size_t preparedAhead_ = 0;        // programs PrepareAhead has prepared
  bool releaseCompiler_ = false;         // at the next frame's start (see EndFrame)
  bool particlesToCome_[2] = {};         // without, with a texture (PrepareParticles)
  std::vector<DrawItem> items_;
  std::vector<std::uint32_t> order_;
  std::vector<OutlineStyle> outlines_;
  std::vector<Particle> particles_;
  std::vector<ParticleBatch> particleBatches_;
  Vec2 uiSize_{0};
  std::vector<UiBatch> uiBatches_;
  std::vector<float> uiVertices_;
  std::shared_ptr<Font> regular_, bold_;
  GlyphAtlas& atlas_ = GlyphAtlas::ForProcess();
  TextLayout layout_, measureLayout_;
  RenderStats stats_;
};

}  // namespace platform
