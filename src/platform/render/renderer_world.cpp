// The renderer's world passes: recording, then at EndWorld the passes in the
// order FlushWorld gives (opaque, blended, outlines, particles).
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <numeric>

#include "platform/render/renderer_impl.h"

namespace platform {
namespace {

Mat4 ViewProjection(const CameraView& camera) { return camera.projection * camera.view; }

void Cull(bool doubleSided) {
  if (doubleSided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
  }
}

// Outlined surfaces mark the stencil wherever they cover the screen, hidden
// or not, so that their outline is drawn around them and never over them.
void MarkStencil(bool mark) {
  if (mark) {
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
  } else {
    glDisable(GL_STENCIL_TEST);
  }
}

}  // namespace

// ----------------------------------------------------------------- recording

void Renderer::BeginWorld(const CameraView& camera) {
  if (inWorld_) EndWorld();
  if (inUi_) EndUi();
  camera_ = camera;
  inWorld_ = true;
  items_.clear();
  outlines_.clear();
  particles_.clear();
  particleBatches_.clear();
}

void Renderer::DrawMesh(const Mesh& mesh, const Material& material, const Mat4& model, int outline) {
  if (!inWorld_) return;
  // A blended built-in surface with no alpha leaves no trace (a surface
  // that fades in is such at first); its outline still counts.
  const bool builtIn = !material.shader || material.shader == Shader::Lit() || material.shader == Shader::Unlit();
  if (builtIn && material.blend != BlendMode::Opaque && material.color.a <= 0.0f && outline < 0) return;
  const float depth = -(camera_.view * model[3]).z;
  items_.push_back(
      {&mesh, &material, model, outline >= 0 && outline < static_cast<int>(outlines_.size()) ? outline : -1, depth});
}

int Renderer::AddOutline(const OutlineStyle& style) {
  if (!inWorld_) return -1;
  outlines_.push_back(style);
  return static_cast<int>(outlines_.size()) - 1;
}

void Renderer::DrawParticles(std::span<const Particle> particles, const ParticleStyle& style) {
  if (!inWorld_ || particles.empty()) return;
  particleBatches_.push_back({particles_.size(), particles.size(), style});
  particles_.insert(particles_.end(), particles.begin(), particles.end());
}

void Renderer::PrepareParticles(bool textured) { particlesToCome_[textured ? 1 : 0] = true; }

void Renderer::EndWorld() {
  if (!inWorld_) return;
  FlushWorld();
  inWorld_ = false;
}

// -------------------------------------------------------------------- passes

void Renderer::FlushWorld() {
  BeginWorldPass();
  const std::size_t opaqueCount = SortWorldItems();
  if (colorPending_) {
    // A depth test against depth left from an earlier frame (outside the
    // frame's depth and stencil area) could hide the covering surface.
    const bool depthTested = depthUsed_;
    if (!camera_.retained && (depthClearedEverywhere_ || !depthTested) && OpaqueSurfaceCoversArea(opaqueCount)) {
      colorPending_ = false;
    } else {
      ClearColorNow();
    }
  }
  if (camera_.retained && !camera_.depthTexture && particles_.empty() &&
      outlines_.size() <= static_cast<std::size_t>(kRetainedOutlines)) {
    if (DrawRetainedPass(opaqueCount)) {
      EndWorldPass();
      return;
    }
  }
  if (camera_.depthTexture) DrawDepthTexture(opaqueCount);
  DrawOpaquePass(opaqueCount);
  DrawBlendedPass(opaqueCount);
  DrawOutlinePass();
  DrawParticlePass();
  EndWorldPass();
}

void Renderer::BeginWorldPass() {
  Impl& im = *impl_;
  ++im.passStamp;
  im.pass.viewProjection = ViewProjection(camera_);
  im.pass.cameraPosition = Vec3(glm::inverse(camera_.view)[3]);
  im.pass.viewport = Vec2(frame_.drawableSize);
  im.pass.lighting = lighting_;

  SetViewport();
  // The frame starts with a cleared depth buffer; clearing it again costs a
  // full pass over the framebuffer on tiled and software rasterizers.
  if (camera_.clearDepth && depthUsed_) {
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    depthUsed_ = false;
  }
  // Over a depth buffer that holds only the far value, a pass that writes
  // no depth passes every test: it skips the test, and with it the reading
  // of the depth of every pixel it draws (a full-screen background's).
  if (camera_.writeDepth || depthUsed_) {
    glEnable(GL_DEPTH_TEST);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  depthUsed_ = depthUsed_ || camera_.writeDepth;
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_STENCIL_TEST);
}

void Renderer::EndWorldPass() {
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

// Opaque surfaces front to back, so hidden pixels skip shading; blended ones
// back to front after them. Equal depths keep the order of drawing.
std::size_t Renderer::SortWorldItems() {
  order_.resize(items_.size());
  std::iota(order_.begin(), order_.end(), 0u);
  const auto opaque = [&](std::uint32_t i) { return items_[i].material->blend == BlendMode::Opaque; };
  const auto mid = std::partition(order_.begin(), order_.end(), opaque);
  std::sort(order_.begin(), mid, [&](std::uint32_t a, std::uint32_t b) {
    return items_[a].depth != items_[b].depth ? items_[a].depth < items_[b].depth : a < b;
  });
  std::sort(mid, order_.end(), [&](std::uint32_t a, std::uint32_t b) {
    return items_[a].depth != items_[b].depth ? items_[a].depth > items_[b].depth : a < b;
  });
  return static_cast<std::size_t>(mid - order_.begin());
}

void Renderer::DrawOpaquePass(std::size_t opaqueCount) {
  impl_->SetSurfaceBlend(BlendMode::Opaque);
  glDepthMask(camera_.writeDepth ? GL_TRUE : GL_FALSE);
  glStencilMask(0xFF);
  for (std::size_t i = 0; i < opaqueCount; ++i) {
    const DrawItem& item = items_[order_[i]];
    DrawSurface(item, item.outline >= 0);
  }
}

// The widened hulls of each outline, after every surface of the pass:
// outlined surfaces, opaque or blended, marked the stencil as they were
// drawn, so each figure is drawn once and its hulls once, and a hull shows
// only outside the surfaces it outlines, whatever order they came in.
void Renderer::DrawOutlinePass(const RetainedLayer* into) {
  Impl& im = *impl_;
  const Impl::Program outline = outlines_.empty() ? Impl::Program{} : im.Use(*im.outline);
  if (!outline) {
    glDisable(GL_STENCIL_TEST);
    return;
  }
  im.SetPassValues(outline);
  glEnable(GL_STENCIL_TEST);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  // Each pixel once, so a translucent outline stays even where hulls
  // overlap. Front faces of a closed hull cover its whole silhouette.
  glStencilFunc(GL_EQUAL, 0, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  for (int o = 0; o < static_cast<int>(outlines_.size()); ++o) {
    const OutlineStyle& style = outlines_[o];
    if (!(style.width > 0) || style.color.a <= 0) continue;
    glUniform1f(outline.Loc(kOutlineWidth), style.width * frame_.pixelScale);
    if (into && into->samples > 0) {
      glColorMask(o == 0, o == 1, o == 2, GL_FALSE);
      glUniform4f(outline.Loc(kColor), 1, 1, 1, 1);
      Impl::SetBlend(BlendMode::Opaque);
    } else if (into) {
      if (o >= kRetainedOutlines || !into->Shown(o)) continue;
      Impl::BeginLayerPass(into->shareFramebuffers[o]);
      glUniform4f(outline.Loc(kColor), 1, 1, 1, 1);
      Impl::SetBlend(BlendMode::Opaque);
    } else {
      glUniform4f(outline.Loc(kColor), style.color.r, style.color.g, style.color.b, style.color.a);
      Impl::SetBlend(style.color.a < 1.0f ? BlendMode::Alpha : BlendMode::Opaque);
    }
    for (const DrawItem& item : items_) {
      if (item.outline != o || !im.Upload(*item.mesh)) continue;
      Cull(item.material->doubleSided);
      Impl::SetModel(outline, item.model);
      DrawElements(*item.mesh);
    }
  }
  if (into) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_STENCIL_TEST);
}

void Renderer::DrawBlendedPass(std::size_t opaqueCount) {
  glDepthMask(GL_FALSE);
  for (std::size_t i = opaqueCount; i < order_.size(); ++i) {
    const DrawItem& item = items_[order_[i]];
    impl_->SetSurfaceBlend(item.material->blend);
    DrawSurface(item, item.outline >= 0);
  }
  glDisable(GL_STENCIL_TEST);
}

// Camera-facing quads, one instanced draw per batch from one upload.
void Renderer::DrawParticlePass() {
  if (particles_.empty()) return;
  Impl& im = *impl_;
  constexpr std::size_t kFloats = 9;  // position 3, size 1, rotation 1, colour 4
  im.scratch.resize(particles_.size() * kFloats);
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    const Particle& p = particles_[i];
    float* v = &im.scratch[i * kFloats];
    v[0] = p.position.x, v[1] = p.position.y, v[2] = p.position.z;
    v[3] = p.size, v[4] = p.rotation;
    v[5] = p.color.r, v[6] = p.color.g, v[7] = p.color.b, v[8] = p.color.a;
  }
  glBindVertexArray(im.particleVao);
  glBindBuffer(GL_ARRAY_BUFFER, im.instanceVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(im.scratch.size() * sizeof(float)), im.scratch.data(),
               GL_STREAM_DRAW);
  glDisable(GL_CULL_FACE);
  const Vec3 right(camera_.view[0][0], camera_.view[1][0], camera_.view[2][0]);
  const Vec3 up(camera_.view[0][1], camera_.view[1][1], camera_.view[2][1]);
  constexpr GLsizei stride = kFloats * sizeof(float);
  for (const ParticleBatch& batch : particleBatches_) {
    const bool textured = batch.style.shape == ParticleShape::Textured && batch.style.texture;
    const Impl::Program p = im.Use(*im.particle, textured);
    if (!p) break;
    if (p.state->passStamp != im.passStamp) {
      im.SetPassValues(p);
      glUniform3fv(p.Loc(kCameraRight), 1, glm::value_ptr(right));
      glUniform3fv(p.Loc(kCameraUp), 1, glm::value_ptr(up));
    }
    const auto offset = [&](std::size_t floats) {
      return reinterpret_cast<void*>((batch.first * kFloats + floats) * sizeof(float));
    };
    glEnableVertexAttribArray(kAttrInstancePosition);
    glVertexAttribPointer(kAttrInstancePosition, 3, GL_FLOAT, GL_FALSE, stride, offset(0));
    glVertexAttribDivisor(kAttrInstancePosition, 1);
    glEnableVertexAttribArray(kAttrInstanceSize);
    glVertexAttribPointer(kAttrInstanceSize, 2, GL_FLOAT, GL_FALSE, stride, offset(3));
    glVertexAttribDivisor(kAttrInstanceSize, 1);
    glEnableVertexAttribArray(kAttrColor);
    glVertexAttribPointer(kAttrColor, 4, GL_FLOAT, GL_FALSE, stride, offset(5));
    glVertexAttribDivisor(kAttrColor, 1);
    if (textured) im.Bind(*batch.style.texture);
    glUniform1f(p.Loc(kParticleShape), batch.style.shape == ParticleShape::Square ? 1.0f : 0.0f);
    Impl::SetBlend(batch.style.blend == BlendMode::Opaque ? BlendMode::Alpha : batch.style.blend);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(batch.count));
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(batch.count * 2);
  }
}

// The opaque surfaces again, depth only, into the depth texture's own
// framebuffer; the texture then waits on its unit for the pass's shaders.
void Renderer::DrawDepthTexture(std::size_t opaqueCount) {
  Impl& im = *impl_;
  if (!im.SizeDepthTexture(frame_.drawableSize)) return;
  const Impl::Program p = im.Use(*im.outline);
  if (!p) return;
  GLint screen = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
  glBindFramebuffer(GL_FRAMEBUFFER, im.depthFramebuffer);
  // The texture is the area's size: no bands in it.
  glViewport(0, 0, frame_.drawableSize.x, frame_.drawableSize.y);
  if (banded_) glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  if (!depthTextureUsed_ || camera_.clearDepth) glClear(GL_DEPTH_BUFFER_BIT);
  depthTextureUsed_ = true;
  glDisable(GL_BLEND);
  glDisable(GL_STENCIL_TEST);
  glUniformMatrix4fv(p.Loc(kViewProjection), 1, GL_FALSE, glm::value_ptr(im.pass.viewProjection));
  glUniform2f(p.Loc(kViewportSize), im.pass.viewport.x, im.pass.viewport.y);
  glUniform1f(p.Loc(kOutlineWidth), 0.0f);
  p.state->passStamp = 0;  // the pass sets its own shared values on this program
  for (std::size_t i = 0; i < opaqueCount; ++i) {
    const DrawItem& item = items_[order_[i]];
    if (!im.Upload(*item.mesh)) continue;
    Cull(item.material->doubleSided);
    glUniformMatrix4fv(p.Loc(kModel), 1, GL_FALSE, glm::value_ptr(item.model));
    glBindVertexArray(item.mesh->gpu.a);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.mesh->Triangles().size()), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
  SetViewport();
  if (banded_) glEnable(GL_SCISSOR_TEST);
  glActiveTexture(GL_TEXTURE0 + kDepthTextureUnit);
  glBindTexture(GL_TEXTURE_2D, im.depthTexture);
  glActiveTexture(GL_TEXTURE0);
}

// One or two triangles of an opaque surface that hold every corner of the
// area in window pixels (two only as a convex quadrilateral, so that they
// hold all of the area between the corners too), wholly in front of the
// camera and within the depth range, facing the camera unless double-sided,
// in a shader that discards nothing, with a mesh and program that drew
// before (a first draw may still fail). The pass tests no depth, or the
// frame's depth was cleared everywhere and only this pass draws on it yet, so
// each pixel is drawn by this surface or by an opaque surface in front of it.
bool Renderer::OpaqueSurfaceCoversArea(std::size_t opaqueCount) const {
  const Vec2 size(frame_.drawableSize);
  const Vec2 corners[4] = {{0, 0}, {size.x, 0}, {size.x, size.y}, {0, size.y}};
  const auto cross = [](Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
  const auto holdsCorners = [&](const Vec2* p, int n) {
    // p: a convex polygon, counter-clockwise.
    for (const Vec2& c : corners)
      for (int i = 0; i < n; ++i)
        if (cross(p[i], p[(i + 1) % n], c) < 0) return false;
    return true;
  };
  for (std::size_t i = 0; i < opaqueCount; ++i) {
    const DrawItem& item = items_[order_[i]];
    const Mesh& mesh = *item.mesh;
    const std::vector<std::uint32_t>& tris = mesh.Triangles();
    if (tris.size() != 3 && tris.size() != 6) continue;
    // Drawn before with this mesh and program, so it draws now as well.
    const Shader& shader = item.material->EffectiveShader();
    const detail::GpuObject& program = shader.gpu[item.material->texture ? 1 : 0];
    if (!mesh.gpu.Valid() || mesh.gpu.a == 0 || mesh.gpu.revision != mesh.Revision()) continue;
    if (!program.Valid() || program.a == 0) continue;
    if (shader.MayDiscard()) continue;
    const Mat4 clip = impl_->pass.viewProjection * item.model;
    Vec2 p[6];
    bool inside = true;
    for (std::size_t v = 0; v < tris.size() && inside; ++v) {
      if (tris[v] >= mesh.Positions().size()) return false;
      const Vec4 c = clip * Vec4(mesh.Positions()[tris[v]], 1.0f);
      inside = c.w > 1e-6f && c.z >= -c.w && c.z <= c.w;
      p[v] = (Vec2(c) / c.w * 0.5f + 0.5f) * size;
    }
    if (!inside) continue;
    // Counter-clockwise on the window is front-facing.
    const bool front = cross(p[0], p[1], p[2]) > 0;
    if (!item.material->doubleSided && !front) continue;
    if (tris.size() == 6 && front != (cross(p[3], p[4], p[5]) > 0)) continue;
    Vec2 polygon[4];
    int n = 3;
    if (tris.size() == 3) {
      std::copy(p, p + 3, polygon);
    } else {
      // The quadrilateral around the shared edge: the first triangle's
      // corner off that edge, then around through the second's.
      int shared = 0, off = -1;
      for (int a = 0; a < 3; ++a) {
        bool found = false;
        for (int b = 3; b < 6; ++b) found = found || tris[a] == tris[b];
        if (found) {
          ++shared;
        } else {
          off = a;
        }
      }
      if (shared != 2) continue;
      int other = 3;
      for (int b = 3; b < 6; ++b)
        if (tris[b] != tris[0] && tris[b] != tris[1] && tris[b] != tris[2]) other = b;
      polygon[0] = p[off];
      polygon[1] = p[(off + 1) % 3];
      polygon[2] = p[other];
      polygon[3] = p[(off + 2) % 3];
      n = 4;
    }
    if (!front) std::reverse(polygon, polygon + n);
    bool convex = true;
    for (int k = 0; k < n; ++k) convex = convex && cross(polygon[k], polygon[(k + 1) % n], polygon[(k + 2) % n]) > 0;
    if (convex && holdsCorners(polygon, n)) return true;
  }
  return false;
}

// ------------------------------------------------------------- one surface

void Renderer::DrawSurface(const DrawItem& item, bool markStencil) {
  Impl& im = *impl_;
  const Texture* texture = item.material->texture.get();
  const Impl::Program p = im.Use(item.material->EffectiveShader(), texture != nullptr);
  if (!p || !im.Upload(*item.mesh)) return;
  im.SetPassValues(p);
  Impl::SetModel(p, item.model);
  const Color& c = item.material->color;
  glUniform4f(p.Loc(kColor), c.r, c.g, c.b, c.a);
  if (texture) im.Bind(*texture);
  im.ApplyValues(p, *item.material);
  Cull(item.material->doubleSided);
  MarkStencil(markStencil);
  DrawElements(*item.mesh);
}

void Renderer::DrawElements(const Mesh& mesh) {
  glBindVertexArray(mesh.gpu.a);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.Triangles().size()), GL_UNSIGNED_INT, nullptr);
  ++stats_.drawCalls;
  stats_.triangles += static_cast<int>(mesh.TriangleCount());
}

void Renderer::Impl::SetPassValues(const Program& p) {
  if (p.state->passStamp == passStamp) return;
  p.state->passStamp = passStamp;
  const Lighting& l = pass.lighting;
  glUniformMatrix4fv(p.Loc(kViewProjection), 1, GL_FALSE, glm::value_ptr(pass.viewProjection));
  glUniform3fv(p.Loc(kCameraPosition), 1, glm::value_ptr(pass.cameraPosition));
  const float length = glm::length(l.direction);
  const Vec3 direction = length > 0 ? l.direction / length : l.direction;
  glUniform3fv(p.Loc(kLightDirection), 1, glm::value_ptr(direction));
  glUniform3f(p.Loc(kLightColor), l.key.r, l.key.g, l.key.b);
  glUniform3f(p.Loc(kSkyColor), l.sky.r, l.sky.g, l.sky.b);
  glUniform3f(p.Loc(kGroundColor), l.ground.r, l.ground.g, l.ground.b);
  glUniform4f(p.Loc(kRim), l.rim.r, l.rim.g, l.rim.b, l.rimStrength);
  glUniform2f(p.Loc(kViewportSize), pass.viewport.x, pass.viewport.y);
}

void Renderer::Impl::SetModel(const Program& p, const Mat4& model) {
  glUniformMatrix4fv(p.Loc(kModel), 1, GL_FALSE, glm::value_ptr(model));
  const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
  glUniformMatrix3fv(p.Loc(kNormalMatrix), 1, GL_FALSE, glm::value_ptr(normalMatrix));
}

}  // namespace platform
