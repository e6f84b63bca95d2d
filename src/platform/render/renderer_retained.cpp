// Retained passes: a pass whose picture is kept in textures and laid over
// the frame while nothing it is drawn from changes.
//
// The surfaces are drawn into the picture in premultiplied form, so the
// picture lays over any background as the surfaces would have blended onto
// it. While drawing, alpha holds transmittance (the share of what lies under
// a pixel that still shows through it), which opaque and blended surfaces
// alike can write, and is turned into coverage at the end. The outlines are
// kept as shares, not colours, so that their colours may change every frame:
// an outline covers its share of the samples beside the outlined surfaces.
// Laying the picture takes one plain textured draw and one for each outline,
// which software rasterizers run on their fastest path. The picture is laid
// and its coverage filled with the UI's programs, and an outline laid with
// the UI's vertex stage: each program a driver links holds memory for the
// whole run.
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "platform/base/log.h"
#include "platform/render/renderer_impl.h"

namespace platform {
namespace {

// The whole viewport, from the unit square's corners.
constexpr const char* kViewportVertex = R"(#version 300 es
in vec2 a_position;
void main() { gl_Position = vec4(a_position * 2.0 - 1.0, 0.0, 1.0); }
)";

// An outline's share of a pixel: its hulls' samples among those beside the
// outlined surfaces (all of them without multisampling).
constexpr const char* kSharesFragment = R"(#version 300 es
precision highp float;
uniform sampler2D u_texture;
uniform vec4 u_color;
out vec4 o_color;
void main() {
  vec4 cover = texelFetch(u_texture, ivec2(gl_FragCoord.xy), 0);
  float beside = 1.0 - cover.a;
  o_color = vec4(beside > 0.0 ? min(dot(cover.rgb, u_color.rgb) / beside, 1.0) : 0.0);
}
)";

// An outline in its colour (premultiplied), as much as its share says; the
// colour comes in as the UI's vertex colour.
constexpr const char* kShareFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() { o_color = texture(u_texture, v_uv).r * v_color; }
)";

// The unit square's corners, as a triangle strip.
constexpr float kUnitSquare[8] = {0, 0, 1, 0, 0, 1, 1, 1};

bool SameLighting(const Lighting& a, const Lighting& b) {
  return a.direction == b.direction && a.key == b.key && a.sky == b.sky && a.ground == b.ground && a.rim == b.rim &&
         a.rimStrength == b.rimStrength;
}

bool SameValue(const MaterialValue& a, const MaterialValue& b) {
  return a.id == b.id && a.value == b.value && a.isFloat == b.isFloat;
}

// Transforms that are recomputed every frame (a limb solved again in the same
// pose) differ in their last bits; a millionth of their size moves nothing
// on screen. The kept picture's own inputs are the reference, so changes
// that small cannot add up unseen.
bool SameModel(const Mat4& a, const Mat4& b) {
  float size = 0, change = 0;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      size = std::max(size, std::abs(a[c][r]));
      change = std::max(change, std::abs(a[c][r] - b[c][r]));
    }
  return change <= 1e-6f * size;
}

bool SameSurface(const RetainedInputs::Surface& a, const RetainedInputs::Surface& b) {
  return a.mesh == b.mesh && a.meshRevision == b.meshRevision && a.material == b.material && a.shader == b.shader &&
         a.texture == b.texture && a.textureRevision == b.textureRevision && a.color == b.color && a.blend == b.blend &&
         a.doubleSided == b.doubleSided && a.outline == b.outline && a.valueCount == b.valueCount &&
         SameModel(a.model, b.model);
}

}  // namespace

bool RetainedInputs::operator==(const RetainedInputs& o) const {
  return drawableSize == o.drawableSize && pixelScale == o.pixelScale && samples == o.samples &&
         writeDepth == o.writeDepth && view == o.view && projection == o.projection &&
         SameLighting(lighting, o.lighting) && outlineWidths == o.outlineWidths &&
         std::equal(surfaces.begin(), surfaces.end(), o.surfaces.begin(), o.surfaces.end(), SameSurface) &&
         std::equal(values.begin(), values.end(), o.values.begin(), o.values.end(), SameValue);
}

RetainedLayer::~RetainedLayer() {
  glDeleteFramebuffers(kDrawn, textureFramebuffers);
  glDeleteFramebuffers(kDrawn, sampleFramebuffers);
  glDeleteFramebuffers(kRetainedOutlines, shareFramebuffers);
  glDeleteTextures(kDrawn, textures);
  glDeleteTextures(kRetainedOutlines, shares);
  glDeleteRenderbuffers(kDrawn, sampleBuffers);
  glDeleteRenderbuffers(1, &depthStencil);
  glDeleteVertexArrays(1, &cellVao);
  glDeleteBuffers(1, &cellVbo);
}

bool RetainedLayer::Shown(int outline) const {
  return outline < static_cast<int>(inputs.outlineWidths.size()) && inputs.outlineWidths[outline] > 0;
}

unsigned RetainedLayer::ShownOutlines() const {
  unsigned shown = 0;
  for (int i = 0; i < kRetainedOutlines; ++i)
    if (Shown(i)) shown |= 1u << i;
  return shown;
}

bool RetainedLayer::Reserve(glm::ivec2 wanted, int wantedSamples, bool wantedStencil) {
  const unsigned wantedShares = ShownOutlines();
  if (depthStencil && scratchHeld && samples == wantedSamples && sharesHeld == wantedShares &&
      stencil == wantedStencil && glm::all(glm::lessThanEqual(wanted, capacity)))
    return true;
  // Grown in steps, so a picture that changes its size a little keeps its buffers.
  const glm::ivec2 size = glm::max((wanted + 63) / 64 * 64, capacity);
  if (!depthStencil) {
    glGenTextures(kDrawn, textures);
    glGenFramebuffers(kDrawn, textureFramebuffers);
    glGenTextures(kRetainedOutlines, shares);
    glGenFramebuffers(kRetainedOutlines, shareFramebuffers);
    glGenRenderbuffers(1, &depthStencil);
  }
  if (wantedSamples > 0 && !sampleBuffers[0]) {
    glGenRenderbuffers(kDrawn, sampleBuffers);
    glGenFramebuffers(kDrawn, sampleFramebuffers);
  }
  samples = wantedSamples;
  capacity = size;
  stencil = wantedStencil;
  const GLuint zs = stencil ? depthStencil : 0;
  glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, stencil ? size.x : 0,
                                   stencil ? size.y : 0);
  bool complete = true;
  const auto attach = [&](GLuint framebuffer, GLuint texture, GLint format, GLenum layout, glm::ivec2 extent) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, format, extent.x, extent.y, 0, layout, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  };
  // Without samples the outlines' hulls are drawn straight into their
  // shares: no coverage, and the shares are drawn under the stencil.
  const bool coverage = samples > 0;
  for (int i = 0; i < kDrawn; ++i) {
    const bool used = i == 0 || coverage;
    attach(textureFramebuffers[i], textures[i], GL_RGBA8, GL_RGBA, used ? size : glm::ivec2(0));
    if (!used) continue;
    if (samples > 0) {
      complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
      glBindRenderbuffer(GL_RENDERBUFFER, sampleBuffers[i]);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
      glBindFramebuffer(GL_FRAMEBUFFER, sampleFramebuffers[i]);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sampleBuffers[i]);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, zs);
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  // A share only for the outlines the picture shows (most passes show one).
  for (int i = 0; i < kRetainedOutlines; ++i) {
    const bool shown = (wantedShares >> i) & 1u;
    attach(shareFramebuffers[i], shares[i], GL_R8, GL_RED, shown ? size : glm::ivec2(0));
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              shown && !coverage ? zs : 0);
    if (shown) complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  }
  if (!complete) capacity = glm::ivec2(0);
  scratchHeld = complete;
  sharesHeld = wantedShares;
  return complete;
}

void RetainedLayer::ReleaseScratch() {
  // Storage of no size frees the old.
  glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, 0, 0);
  for (GLuint buffer : sampleBuffers) {
    if (!buffer) continue;
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, 0, 0);
  }
  glBindTexture(GL_TEXTURE_2D, textures[1]);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 0, 0, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  scratchHeld = false;
}

void Renderer::Impl::SetSurfaceBlend(BlendMode mode) const {
  if (!intoLayer) {
    SetBlend(mode);
    return;
  }
  glEnable(GL_BLEND);
  switch (mode) {
    case BlendMode::Opaque:
      glBlendFuncSeparate(GL_ONE, GL_ZERO, GL_ZERO, GL_ZERO);
      break;
    case BlendMode::Additive:
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      break;
    case BlendMode::Alpha:
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
      break;
  }
}

// Reads the pictures back (once for each time they are drawn) and keeps, for
// the surfaces and for each outline, the runs of cells along each row that
// have something in them: laying the picture then shades only those, where
// a stick figure leaves most of its bounding rectangle empty. The copy read
// back is as large as the picture and needed only here, once per drawing, so
// it is not kept.
void Renderer::FindCells(RetainedLayer& layer) {
  constexpr int kCell = 16;
  Impl& im = *impl_;
  const glm::ivec2 size = layer.size, cells = (size + kCell - 1) / kCell;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.x) * size.y * 4), used;
  std::vector<float>& v = im.scratch;
  v.clear();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  const Vec2 texel = Vec2(1) / Vec2(layer.capacity);
  for (int picture = 0; picture <= kRetainedOutlines; ++picture) {
    RetainedLayer::Cells& out = layer.cells[picture];
    out.first = static_cast<GLint>(v.size() / 4);
    out.count = 0;
    if (picture > 0 && !layer.Shown(picture - 1)) continue;
    glBindFramebuffer(GL_FRAMEBUFFER,
                      picture == 0 ? layer.textureFramebuffers[0] : layer.shareFramebuffers[picture - 1]);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    used.assign(static_cast<std::size_t>(cells.x) * cells.y, 0);
    // A share is read back from a one-channel texture, whose alpha reads
    // as 1 everywhere: only its red says whether a pixel has something.
    const bool share = picture > 0;
    for (int y = 0; y < size.y; ++y)
      for (int x = 0; x < size.x; ++x) {
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * size.x + x) * 4];
        if (share ? p[0] : p[0] | p[1] | p[2] | p[3])
          used[static_cast<std::size_t>(y / kCell) * cells.x + x / kCell] = 1;
      }
    for (int cy = 0; cy < cells.y; ++cy)
      for (int cx = 0; cx < cells.x;) {
        if (!used[static_cast<std::size_t>(cy) * cells.x + cx]) {
          ++cx;
          continue;
        }
        int end = cx;
        while (end < cells.x && used[static_cast<std::size_t>(cy) * cells.x + end]) ++end;
        const glm::ivec2 lo(cx * kCell, cy * kCell), hi = glm::min(glm::ivec2(end, cy + 1) * kCell, size);
        // In the frame's pixels, which the UI's vertex stage takes.
        const Vec2 at = Vec2(layer.origin + lo), to = Vec2(layer.origin + hi);
        const Vec2 uvLo = Vec2(lo) * texel, uvHi = Vec2(hi) * texel;
        const float quad[6][4] = {{at.x, at.y, uvLo.x, uvLo.y}, {to.x, at.y, uvHi.x, uvLo.y},
                                  {to.x, to.y, uvHi.x, uvHi.y}, {at.x, at.y, uvLo.x, uvLo.y},
                                  {to.x, to.y, uvHi.x, uvHi.y}, {at.x, to.y, uvLo.x, uvHi.y}};
        v.insert(v.end(), &quad[0][0], &quad[0][0] + 24);
        out.count += 6;
        cx = end;
      }
  }
  if (!layer.cellVao) {
    glGenVertexArrays(1, &layer.cellVao);
    glGenBuffers(1, &layer.cellVbo);
    glBindVertexArray(layer.cellVao);
    glBindBuffer(GL_ARRAY_BUFFER, layer.cellVbo);
    glEnableVertexAttribArray(kAttrPosition);
    glVertexAttribPointer(kAttrPosition, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(kAttrUv);
    glVertexAttribPointer(kAttrUv, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glBindVertexArray(0);
  }
  glBindBuffer(GL_ARRAY_BUFFER, layer.cellVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
}

namespace {

// llvmpipe keeps each finished pass's references (its targets, the textures
// it read, its blocks of commands) until it takes that pass's slot for a new
// one, and it takes the lowest free slot. A picture's pass queued while other
// work still draws would get a slot that the frames after it, which keep two
// busy, never take again: the picture's depth, stencil and coverage storage
// would stay until the next picture, and each lay of a texture that such a
// pass drew into would hand the frame's work so far to the driver's threads
// and wait (the texture is still a target there). With nothing queued, each
// pass takes the first slot, which the frame goes on in and so lets go of; a
// picture is drawn a few times a level. (A browser's WebGL has no such
// slots, and its finish would stall the GPU's process.)
void WaitForQueuedWork() {
#ifndef __EMSCRIPTEN__
  glFinish();
#endif
}

}  // namespace

void Renderer::Impl::BeginLayerPass(GLuint framebuffer) {
  GLint bound = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
  if (static_cast<GLuint>(bound) == framebuffer) return;
  WaitForQueuedWork();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

// Built with the first picture (a pass drawn as usual needs none of them),
// or before the compiler is let go once a retained pass has been drawn; the
// shares' program only for a frame with samples, whose outlines' shares are
// made from the coverage.
bool Renderer::Impl::BuildLayerPrograms(bool coverage) {
  if (coverage && !layerShares) layerShares = Shader::FromSource("Retained shares", kViewportVertex, kSharesFragment);
  if (!layerOutline) {
    layerOutline = Shader::FromSource("Retained outline", UiVertexSource(), kShareFragment);
    glGenVertexArrays(1, &squareVao);
    glGenBuffers(1, &squareVbo);
    glBindVertexArray(squareVao);
    glBindBuffer(GL_ARRAY_BUFFER, squareVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof kUnitSquare, kUnitSquare, GL_STATIC_DRAW);
    glEnableVertexAttribArray(kAttrPosition);
    glVertexAttribPointer(kAttrPosition, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
  }
  // Linked before any is asked about: one wait for the driver.
  Build(*ui);
  Build(*ui, true);
  if (coverage) Build(*layerShares);
  Build(*layerOutline);
  return Use(*ui) && Use(*ui, true) && (!coverage || Use(*layerShares)) && Use(*layerOutline);
}

// Fills the viewport with one colour, with the UI's program for plain
// rectangles (its vertex colour a constant, its screen the unit square).
void Renderer::Impl::FillViewport(const Color& c) {
  const Program fill = Use(*ui);
  glUniform2f(fill.Loc(kScreenSize), 1, 1);
  fill.state->passStamp = 0;  // the UI's next pass sets its own screen again
  glVertexAttrib4f(kAttrColor, c.r, c.g, c.b, c.a);
  glBindVertexArray(squareVao);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

bool Renderer::DrawRetainedPass(std::size_t opaqueCount) {
  Impl& im = *impl_;
  if (im.layers.size() <= retainedPasses_) im.layers.push_back(std::make_unique<RetainedLayer>());
  RetainedLayer& layer = *im.layers[retainedPasses_++];
  if (layer.failed) return false;

  GLint samples = 0;
  glGetIntegerv(GL_SAMPLES, &samples);
  RetainedInputs& in = im.inputs;
  in.drawableSize = frame_.drawableSize;
  in.pixelScale = frame_.pixelScale;
  in.samples = samples;
  in.writeDepth = camera_.writeDepth;
  in.view = camera_.view;
  in.projection = camera_.projection;
  in.lighting = lighting_;
  in.surfaces.clear();
  in.values.clear();
  in.outlineWidths.clear();
  for (const DrawItem& item : items_) {
    const Material& m = *item.material;
    const Texture* texture = m.texture.get();
    in.surfaces.push_back({item.mesh, item.mesh->Revision(), &m, &m.EffectiveShader(), texture,
                           texture ? texture->Revision() : 0, m.color, m.blend, m.doubleSided, item.outline,
                           m.Values().size(), item.model});
    in.values.insert(in.values.end(), m.Values().begin(), m.Values().end());
  }
  for (const OutlineStyle& style : outlines_)
    in.outlineWidths.push_back(style.width > 0 && style.color.a > 0 ? style.width : 0.0f);

  if (!layer.drawn || !(layer.inputs == in)) {
    // While the pass changes from frame to frame (a figure being dragged),
    // it is drawn as usual; its picture is drawn once it holds still.
    if (!(layer.previous == in)) {
      std::swap(layer.previous, in);
      return false;
    }
    if (!im.BuildLayerPrograms(samples > 0)) return false;
    std::swap(layer.inputs, in);
    layer.drawn = DrawRetainedPicture(layer, opaqueCount, samples);
    if (!layer.drawn) return false;
  }
  if (layer.size.x <= 0 || layer.size.y <= 0) return true;

  // The surfaces, then each outline in its colour of the moment, all
  // premultiplied over the frame, each over the cells it has something in.
  glBindVertexArray(layer.cellVao);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  const Vec2 area(frame_.drawableSize);
  const auto lay = [&](int picture, GLuint texture, const Color& c) {
    const RetainedLayer::Cells& cells = layer.cells[picture];
    if (cells.count == 0) return;
    // The surfaces' picture with the UI's program for images.
    const Impl::Program image = picture == 0 ? im.Use(*im.ui, true) : im.Use(*im.layerOutline);
    glUniform2f(image.Loc(kScreenSize), area.x, area.y);
    image.state->passStamp = 0;  // the UI's next pass sets its own screen again
    glBindTexture(GL_TEXTURE_2D, texture);
    glVertexAttrib4f(kAttrColor, c.r * c.a, c.g * c.a, c.b * c.a, c.a);
    glDrawArrays(GL_TRIANGLES, cells.first, cells.count);
    ++stats_.drawCalls;
    stats_.triangles += cells.count / 3;
  };
  lay(0, layer.textures[0], Color::White());
  for (std::size_t o = 0; o < outlines_.size(); ++o)
    if (layer.Shown(static_cast<int>(o))) {
      const Color c = outlines_[o].color;
      lay(1 + static_cast<int>(o), layer.shares[o], {c.r, c.g, c.b, std::min(c.a, 1.0f)});
    }
  glBindVertexArray(0);
  glEnable(GL_DEPTH_TEST);
  return true;
}

bool Renderer::DrawRetainedPicture(RetainedLayer& layer, std::size_t opaqueCount, int samples) {
  Impl& im = *impl_;
  const glm::ivec2 area = frame_.drawableSize;
  // The pixels the surfaces cover, widened by the outlines; the whole area
  // when a surface reaches behind the camera.
  Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  bool whole = false;
  for (const DrawItem& item : items_) {
    const Mat4 clip = im.pass.viewProjection * item.model;
    for (const Vec3& p : item.mesh->Positions()) {
      const Vec4 c = clip * Vec4(p, 1.0f);
      if (!(c.w > 1e-6f)) {
        whole = true;
        break;
      }
      const Vec2 pixel = (Vec2(c) / c.w * 0.5f + 0.5f) * Vec2(area);
      lo = glm::min(lo, pixel);
      hi = glm::max(hi, pixel);
    }
    if (whole) break;
  }
  float widest = 0;
  for (float w : layer.inputs.outlineWidths) widest = std::max(widest, w);
  const float margin = widest * frame_.pixelScale + 2.0f;
  glm::ivec2 from(0), to = area;
  if (!whole) {
    from = glm::clamp(glm::ivec2(glm::floor(lo - margin)), glm::ivec2(0), area);
    to = glm::clamp(glm::ivec2(glm::ceil(hi + margin)), glm::ivec2(0), area);
  }
  layer.origin = from;
  layer.size = glm::max(to - from, glm::ivec2(0));
  if (layer.size.x == 0 || layer.size.y == 0) return true;
  GLint screen = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
  // A picture that writes no depth, without samples and with one outline at
  // most, needs no stencil either: its outline's share is its hulls, then the
  // outlined surfaces drawn over them in nothing (the pixels they would have
  // marked), and the depth and stencil buffer is left out.
  const bool stencil = samples > 0 || layer.inputs.writeDepth || std::popcount(layer.ShownOutlines()) > 1;
  if (!layer.Reserve(layer.size, samples, stencil)) {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
    Log::Error("render: a retained pass cannot keep its picture on this GL; it is drawn every frame");
    layer.failed = true;
    return false;
  }

  if (banded_) glDisable(GL_SCISSOR_TEST);
  // The same pixels as on the frame, shifted to the picture's corner.
  glViewport(-layer.origin.x, -layer.origin.y, area.x, area.y);
  im.intoLayer = true;
  Impl::BeginLayerPass(layer.DrawFramebuffer(0));
  glClearColor(0, 0, 0, 1);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glClearDepthf(1.0f);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  if (stencil) {
    glEnable(GL_DEPTH_TEST);
  } else {
    glDisable(GL_DEPTH_TEST);  // no depth is written: every test would pass
  }
  DrawOpaquePass(opaqueCount);
  DrawBlendedPass(opaqueCount);
  im.intoLayer = false;

  // Coverage: the outlined surfaces (the samples they marked) in alpha, then
  // each outline's hulls. Without samples a pixel is either an outlined
  // surface's or beside them, and an outline's share is its hulls' pixels
  // that the surfaces did not mark: the hulls are drawn straight into the
  // shares, under the same stencil, and the coverage is not needed.
  glClearColor(0, 0, 0, 0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glEnable(GL_STENCIL_TEST);
  if (samples > 0) {
    Impl::BeginLayerPass(layer.DrawFramebuffer(1));
    glClear(GL_COLOR_BUFFER_BIT);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glStencilFunc(GL_EQUAL, 1, 0xFF);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    im.FillViewport({0, 0, 0, 1});
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  } else {
    for (int o = 0; o < kRetainedOutlines; ++o) {
      if (!layer.Shown(o)) continue;
      Impl::BeginLayerPass(layer.shareFramebuffers[o]);
      glClear(GL_COLOR_BUFFER_BIT);
    }
  }
  DrawOutlinePass(&layer);
  if (!stencil) {
    // With blending that keeps nothing, the outlined surfaces write 0 where
    // they would have marked the stencil: the share keeps the hulls beside them.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ZERO, GL_ZERO);
    for (int o = 0; o < kRetainedOutlines; ++o) {
      if (!layer.Shown(o)) continue;
      Impl::BeginLayerPass(layer.shareFramebuffers[o]);
      for (const DrawItem& item : items_)
        if (item.outline >= 0) DrawSurface(item, false);
    }
    glDisable(GL_BLEND);
  }

  if (samples > 0) {
    for (int i = 0; i < RetainedLayer::kDrawn; ++i) {
      WaitForQueuedWork();  // as for each pass (BeginLayerPass)
      glBindFramebuffer(GL_READ_FRAMEBUFFER, layer.sampleFramebuffers[i]);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, layer.textureFramebuffers[i]);
      glBlitFramebuffer(0, 0, layer.size.x, layer.size.y, 0, 0, layer.size.x, layer.size.y, GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
    }
  }

  // In the resolved pictures: transmittance turned into coverage, and each
  // outline's share made from the coverage.
  glViewport(0, 0, layer.size.x, layer.size.y);
  glDisable(GL_STENCIL_TEST);
  Impl::BeginLayerPass(layer.textureFramebuffers[0]);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_ZERO, GL_ONE, GL_ONE_MINUS_DST_ALPHA, GL_ZERO);
  im.FillViewport({0, 0, 0, 1});
  glDisable(GL_BLEND);
  if (samples > 0) {
    const Impl::Program shares = im.Use(*im.layerShares);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, layer.textures[1]);
    for (int o = 0; o < kRetainedOutlines; ++o) {
      if (!layer.Shown(o)) continue;
      Impl::BeginLayerPass(layer.shareFramebuffers[o]);
      glUniform4f(shares.Loc(kColor), o == 0, o == 1, o == 2, 0);
      glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
  }
  FindCells(layer);
  layer.ReleaseScratch();

  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
  SetViewport();
  if (banded_) glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  return true;
}

}  // namespace platform
