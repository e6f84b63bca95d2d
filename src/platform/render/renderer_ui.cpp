// The renderer's UI passes: images and distance-field text, batched by
// texture and kind in drawing order.
#include <glm/gtc/type_ptr.hpp>

#include <cmath>

#include "platform/base/log.h"
#include "platform/render/renderer_impl.h"

namespace platform {

const char* UiVertexSource() {
  return R"(#version 300 es
in vec2 a_position;
in vec2 a_uv;
in vec4 a_color;
uniform vec2 u_screenSize;
out vec2 v_uv;
out vec4 v_color;
void main() {
  gl_Position = vec4(a_position / u_screenSize * 2.0 - 1.0, 0.0, 1.0);
  v_uv = a_uv;
  v_color = a_color;
}
)";
}

namespace {
// What the UI vertex shader hands on, for both fragment programs.
constexpr const char* kUiFragmentHead = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
)";
}  // namespace

// Images: the texture times the colour; a plain rectangle (the variant
// without a texture) is its colour, and samples nothing.
std::string UiFragmentSource() {
  return std::string(kUiFragmentHead) + R"(void main() {
#ifdef HAS_TEXTURE
  o_color = texture(u_texture, v_uv) * v_color;
#else
  o_color = v_color;
#endif
}
)";
}

// Text: a glyph distance field in the red channel, antialiased over about
// one screen pixel at any scale. A program of its own, so that images do not
// pay for the distance field's derivatives and smoothing.
std::string UiTextFragmentSource() {
  return std::string(kUiFragmentHead) + R"(void main() {
  float d = texture(u_texture, v_uv).r;
  float w = max(fwidth(d) * 0.7, 1e-4);
  o_color = vec4(v_color.rgb, v_color.a * smoothstep(0.5 - w, 0.5 + w, d));
}
)";
}

void Renderer::BeginUi(Vec2 size) {
  if (inWorld_) EndWorld();
  if (inUi_) EndUi();
  const Vec2 window = Vec2(frame_.drawableSize) / frame_.pixelScale;
  uiSize_ = (size.x > 0 && size.y > 0) ? size : window;
  inUi_ = true;
  uiBatches_.clear();
  uiVertices_.clear();
  if (atlas_.Overflowed() && !atlas_.Grow()) {
    Log::Info("render: glyph atlas was full; it starts again with " + std::to_string(atlas_.GlyphCount()) +
              " glyphs dropped");
    atlas_.Reset();
  }
}

void Renderer::PushQuad(const Texture* texture, const Vec2 corners[4], Vec2 uvMin, Vec2 uvMax, const Color& color,
                        bool text) {
  if (uiBatches_.empty() || uiBatches_.back().texture != texture || uiBatches_.back().text != text) {
    uiBatches_.push_back({texture, uiVertices_.size() / (4 * kUiFloatsPerVertex), 0, text});
  }
  ++uiBatches_.back().quadCount;
  const Vec2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
  for (int i = 0; i < 4; ++i) {
    const float v[kUiFloatsPerVertex] = {corners[i].x, corners[i].y, uvs[i].x, uvs[i].y,
                                         color.r,      color.g,      color.b,  color.a};
    uiVertices_.insert(uiVertices_.end(), std::begin(v), std::end(v));
  }
}

void Renderer::DrawImage(const UiImage& image) {
  if (!inUi_ || image.color.a <= 0.0f) return;
  const Rect& r = image.rect;
  Vec2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  if (image.rotation != 0.0f) {
    const Vec2 pivot(r.x + r.width * image.pivot.x, r.y + r.height * image.pivot.y);
    const float c = std::cos(image.rotation), s = std::sin(image.rotation);
    for (Vec2& p : corners) {
      const Vec2 d = p - pivot;
      p = pivot + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
    }
  }
  const Vec2 uvMin(image.uv.x, image.uv.y), uvMax(image.uv.x + image.uv.width, image.uv.y + image.uv.height);
  PushQuad(image.texture ? image.texture : &impl_->white, corners, uvMin, uvMax, image.color, false);
}

void Renderer::DrawText(std::string_view text, const Rect& rect, const TextStyle& style) {
  if (!inUi_ || text.empty() || style.color.a <= 0.0f) return;
  layout_.Build(text, rect, style, regular_.get(), bold_.get(), atlas_);
  for (const TextQuad& q : layout_.Quads()) {
    const Vec2 corners[4] = {q.min, {q.max.x, q.min.y}, {q.max.x + q.shear, q.max.y}, {q.min.x + q.shear, q.max.y}};
    PushQuad(&atlas_.texture(), corners, q.uvMin, q.uvMax, q.color, true);
  }
}

Vec2 Renderer::MeasureText(std::string_view text, const Rect& rect, const TextStyle& style) {
  measureLayout_.Build(text, rect, style, regular_.get(), bold_.get(), atlas_);
  return measureLayout_.Size();
}

void Renderer::EndUi() {
  if (!inUi_) return;
  FlushUi();
  inUi_ = false;
}

void Renderer::FlushUi() {
  Impl& im = *impl_;
  const std::size_t quads = uiVertices_.size() / (4 * kUiFloatsPerVertex);
  if (quads == 0) return;
  ClearColorNow();
  SetViewport();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_STENCIL_TEST);
  glDepthMask(GL_FALSE);
  Impl::SetBlend(BlendMode::Alpha);

  glBindVertexArray(im.uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, im.uiVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices_.size() * sizeof(float)), uiVertices_.data(),
               GL_STREAM_DRAW);
  if (quads > im.uiIndexQuads) {
    std::size_t capacity = std::max<std::size_t>(im.uiIndexQuads * 2, 256);
    while (capacity < quads) capacity *= 2;
    std::vector<std::uint32_t> indices(capacity * 6);
    for (std::size_t q = 0; q < capacity; ++q) {
      const auto base = static_cast<std::uint32_t>(q * 4);
      const std::uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
      std::copy(std::begin(quad), std::end(quad), indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    im.uiIndexQuads = capacity;
  }
  // Each batch with the program its quads need: text, an image, or a plain
  // rectangle (the white texture, which the untextured variant never reads).
  ++im.passStamp;
  for (const UiBatch& batch : uiBatches_) {
    const bool plain = !batch.text && batch.texture == &im.white;
    const Impl::Program p = im.Use(batch.text ? *im.uiText : *im.ui, !plain);
    if (!p) continue;
    if (p.state->passStamp != im.passStamp) {
      p.state->passStamp = im.passStamp;
      glUniform2f(p.Loc(kScreenSize), uiSize_.x, uiSize_.y);
    }
    if (!plain) im.Bind(*batch.texture);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(batch.firstQuad * 6 * sizeof(std::uint32_t)));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(batch.quadCount * 2);
  }
  stats_.uiQuads += static_cast<int>(quads);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

}  // namespace platform
