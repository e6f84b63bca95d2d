// The render system's frame, its world passes and screenshots.
#include "platform/graphics/render_system.h"

#include <algorithm>
#include <limits>

#include "platform/base/log.h"
#include "platform/core/camera.h"
#include "platform/core/game_object.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/outline.h"
#include "platform/graphics/particle_system.h"
#include "platform/render/renderer.h"

namespace platform {
namespace {

// Particles of any shape but the two drawn without a texture take the
// sprite of that name.
bool DrawnFromSprite(const ParticleSystem& p) { return p.shape != "square" && p.shape != "glow"; }

// Camera::Main without the scene list it builds on every call.
Camera* MainCamera(Engine& engine) {
  // The active scene is searched before the persistent one, so its main camera wins when both have
  // one.
  for (Scene* scene : {engine.activeScene(), &engine.persistentScene()}) {
    if (!scene) continue;
    for (Camera* cam : scene->FindObjectsOfType<Camera>())
      if (cam->mainCamera && cam->IsActiveAndEnabled()) return cam;
  }
  // Without a camera, Render clears to black, skips the world and still draws the UI.
  return nullptr;
}

}  // namespace

RenderSystem::RenderSystem(Renderer& renderer) : renderer_(&renderer) {}

RenderSystem::~RenderSystem() {
  // A software cursor means the system pointer was hidden through the hook, so it is shown again
  // before this system goes.
  if (!cursorSprite_.empty() && systemCursorHook_) systemCursorHook_(true);
}

void RenderSystem::SetDrawable(glm::ivec2 drawableSize, float pixelScale, glm::ivec2 origin) {
  origin_ = glm::max(origin, glm::ivec2(0));
  // At least one pixel each way, so the height that DrawWorld derives its screen scale from is not
  // zero.
  drawable_ = glm::max(drawableSize, glm::ivec2(1));
  pixelScale_ = pixelScale > 0 ? pixelScale : 1;
  drawableSet_ = true;
}

// Requests queue up until Render has ended a frame; several made before then get the same picture.
void RenderSystem::RequestScreenshot(std::filesystem::path file) { screenshots_.push_back(std::move(file)); }

void RenderSystem::SetCursor(std::string sprite, Vec2 hotspot) {
  const bool wasSoftware = !cursorSprite_.empty();
  cursorSprite_ = std::move(sprite);
  cursorHotspot_ = hotspot;
  // An unknown name is reported now.
  if (!cursorSprite_.empty()) sprites_.Find(cursorSprite_, {kCursorSize, kCursorSize});
  // The hook hears of a change between system and software pointer, not of one sprite replacing
  // another.
  if (systemCursorHook_ && wasSoftware != !cursorSprite_.empty()) systemCursorHook_(cursorSprite_.empty());
}

void RenderSystem::SetSystemCursorHook(std::function<void(bool visible)> hook) {
  systemCursorHook_ = std::move(hook);
  // A new hook learns the current state at once, so it may be connected before or after SetCursor.
  if (systemCursorHook_) systemCursorHook_(cursorSprite_.empty());
}

void RenderSystem::Render() {
  if (!renderer_) return;
  Engine& engine = Engine::Current();
  engine_ = &engine;
  PaintSpritesAhead();
  FrameSettings frame;
  frame.drawableSize = drawableSet_ ? drawable_ : glm::max(glm::ivec2(engine.screenSize), glm::ivec2(1));
  frame.pixelScale = drawableSet_ ? pixelScale_ : 1;
  frame.viewportOrigin = drawableSet_ ? origin_ : glm::ivec2(0);
  Camera* camera = MainCamera(engine);
  frame.clearColor = camera ? camera->backgroundColor : Color::Black();
  if (camera) {
    CollectFrame(*camera);
    frame.depthStencilArea = DepthStencilArea(*camera, frame.drawableSize, frame.pixelScale);
  }
  renderer_->BeginFrame(frame);
  if (camera) DrawWorld(*camera);
  DrawUi();
  renderer_->EndFrame();
  WriteScreenshots();
}

float RenderSystem::ScreenScale::PixelsAt(const Mat4& model) const {
  if (!perspective) return pixelsPerUnit;
  // The camera looks along negative z in view space, hence the sign. The lower bound keeps the
  // result finite and positive for objects at or behind the camera. With 540 pixels per unit at
  // depth 1, an object at depth 4 gets 135.
  const float depth = -(view * model[3]).z;
  return pixelsPerUnit / std::max(depth, 1e-3f);
}

void RenderSystem::CollectWorld(Scene& scene, const ScreenScale& screen) {
  for (ParticleSystem* particles : scene.FindObjectsOfType<ParticleSystem>()) {
    if (particles->liveCount() > 0 && particles->IsActiveAndEnabled()) {
      particles_.push_back(particles);
    } else {
      // Not drawn until it is switched on (the fireworks at a pose's
      // completion); its program is built with the scene's first programs.
      renderer_->PrepareParticles(DrawnFromSprite(*particles));
    }
  }
  for (MeshRenderer* r : scene.FindObjectsOfType<MeshRenderer>()) {
    if (!r->IsActiveAndEnabled()) continue;
    const MeshFilter* filter = r->GetComponent<MeshFilter>();
    if (!filter) continue;
    const Mat4 model = r->transform().localToWorldMatrix();
    const Mesh* mesh = filter->MeshForScreen(filter->WorldRadius(model) * screen.PixelsAt(model));
    if (!mesh) continue;
    Material& material = r->material();
    if (material.color.a <= 0) continue;
    const bool behind = r->drawsBehindWorld();
    material.blend = material.color.a < 1 ? BlendMode::Alpha : BlendMode::Opaque;

    int slot = -1;
    if (!behind) {
      const Outline* outline = r->gameObject().GetComponentInParent<Outline>();
      if (outline && outline->IsActiveAndEnabled() && outline->outlineColor.a > 0 && outline->outlineWidth > 0) {
        auto it = std::find_if(outlines_.begin(), outlines_.end(),
                               [&](const OutlineSlot& s) { return s.outline == outline; });
        if (it == outlines_.end()) it = outlines_.insert(outlines_.end(), {outline, -1});
        slot = int(it - outlines_.begin());
      }
    }
    (behind ? behindWorld_ : r->underlay ? underlay_ : items_).push_back({r, mesh, model, slot, r->sortingOrder});
  }
}

void RenderSystem::CollectFrame(const Camera& camera) {
  behindWorld_.clear();
  underlay_.clear();
  items_.clear();
  outlines_.clear();
  particles_.clear();
  orders_.clear();
  ScreenScale screen;
  screen.view = camera.ViewMatrix();
  const Mat4 projection = camera.ProjectionMatrix();
  const float drawableHeight = float(drawableSet_ ? drawable_.y : int(engine_->screenSize.y));
  screen.pixelsPerUnit = projection[1][1] * drawableHeight * 0.5f;
  screen.perspective = projection[3][3] == 0.0f;
  if (Scene* active = engine_->activeScene()) CollectWorld(*active, screen);
  CollectWorld(engine_->persistentScene(), screen);
}

// The pixels of the passes that test or write depth or stencil: the
// underlay's and the main passes' surfaces (widened by their outlines) and
// the particles; the looks behind the world use neither. Each box is laid
// out by its eight corners; one that reaches behind the camera takes the
// whole area.
glm::ivec4 RenderSystem::DepthStencilArea(const Camera& camera, glm::ivec2 size, float pixelScale) const {
  const Mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
  const Vec2 area(size);
  Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  bool whole = false;
  const auto addBox = [&](const Mat4& clip, Vec3 min, Vec3 max, float margin) {
    for (int corner = 0; corner < 8 && !whole; ++corner) {
      const Vec3 p((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y, (corner & 4) ? max.z : min.z);
      const Vec4 c = clip * Vec4(p, 1.0f);
      if (!(c.w > 1e-6f)) whole = true;
      const Vec2 pixel = (Vec2(c) / c.w * 0.5f + 0.5f) * area;
      lo = glm::min(lo, pixel - margin);
      hi = glm::max(hi, pixel + margin);
    }
  };
  for (const std::vector<WorldItem>* list : {&underlay_, &items_})
    for (const WorldItem& item : *list) {
      const MeshBounds& b = item.mesh->Bounds();
      const float outline = item.outline >= 0 ? outlines_[item.outline].outline->outlineWidth * pixelScale : 0.0f;
      addBox(viewProjection * item.model, b.min, b.max, outline + 2.0f);
    }
  for (const ParticleSystem* system : particles_) {
    Vec3 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
    for (const Particle& p : system->particles()) {
      const float r = p.size * 0.75f;  // a turned square's corners reach size / sqrt(2)
      min = glm::min(min, p.position - r);
      max = glm::max(max, p.position + r);
    }
    if (min.x <= max.x) addBox(viewProjection, min, max, 2.0f);
  }
  if (whole) return {0, 0, size.x, size.y};
  if (!(lo.x <= hi.x)) return {0, 0, 0, 0};
  const glm::ivec2 from = glm::clamp(glm::ivec2(glm::floor(lo)), glm::ivec2(0), size);
  const glm::ivec2 to = glm::clamp(glm::ivec2(glm::ceil(hi)), glm::ivec2(0), size);
  return {from.x, from.y, std::max(to.x - from.x, 0), std::max(to.y - from.y, 0)};
}

void RenderSystem::DrawWorld(const Camera& camera) {
  // The frame starts with a cleared depth buffer and the looks behind the
  // world keep it clear, so no pass clears it again.
  CameraView view;
  view.view = camera.ViewMatrix();
  view.projection = camera.ProjectionMatrix();
  view.clearDepth = false;
  view.depthTexture = camera.depthTexture;
  if (!behindWorld_.empty()) {
    CameraView behind = view;
    behind.writeDepth = false;  // at the far end, the cleared depth says as much
    renderer_->BeginWorld(behind);
    for (const WorldItem& item : behindWorld_) renderer_->DrawMesh(*item.mesh, item.renderer->material(), item.model);
    renderer_->EndWorld();
  }

  // The underlay writes no depth: the surfaces after it cover it wherever
  // they meet, its outline included. Every outline gets the same id in each
  // pass; one with no surfaces in a pass draws nothing there. It stands
  // still for most frames (a level's target pose), so its picture is kept
  // and laid again until it changes.
  if (!underlay_.empty()) {
    CameraView under = view;
    under.writeDepth = false;
    under.retained = true;
    renderer_->BeginWorld(under);
    for (OutlineSlot& slot : outlines_)
      slot.id = renderer_->AddOutline({slot.outline->outlineColor, slot.outline->outlineWidth});
    for (const WorldItem& item : underlay_)
      renderer_->DrawMesh(*item.mesh, item.renderer->material(), item.model,
                          item.outline >= 0 ? outlines_[item.outline].id : -1);
    renderer_->EndWorld();
  }

  // Opaque and outlined surfaces share one pass, so the outlines see the
  // whole figure; each remaining group of translucent surfaces gets a pass
  // of its own over the same depth.
  renderer_->BeginWorld(view);
  for (OutlineSlot& slot : outlines_)
    slot.id = renderer_->AddOutline({slot.outline->outlineColor, slot.outline->outlineWidth});
  for (const WorldItem& item : items_) {
    const Material& material = item.renderer->material();
    if (material.blend == BlendMode::Opaque || item.outline >= 0) {
      renderer_->DrawMesh(*item.mesh, material, item.model, item.outline >= 0 ? outlines_[item.outline].id : -1);
    } else {
      orders_.push_back(item.order);
    }
  }
  std::sort(orders_.begin(), orders_.end());
  orders_.erase(std::unique(orders_.begin(), orders_.end()), orders_.end());
  const auto drawParticles = [&] {
    for (const ParticleSystem* p : particles_) {
      ParticleStyle style;
      style.blend = p->additive ? BlendMode::Additive : BlendMode::Alpha;
      if (p->shape == "square") {
        style.shape = ParticleShape::Square;
      } else if (DrawnFromSprite(*p)) {
        style.texture = sprites_.Find(p->shape).texture;
        if (style.texture) style.shape = ParticleShape::Textured;
      }
      renderer_->DrawParticles(p->particles(), style);
    }
  };
  if (orders_.empty()) drawParticles();
  renderer_->EndWorld();

  for (size_t i = 0; i < orders_.size(); ++i) {
    renderer_->BeginWorld(view);
    for (const WorldItem& item : items_) {
      const Material& material = item.renderer->material();
      if (item.order == orders_[i] && material.blend != BlendMode::Opaque && item.outline < 0)
        renderer_->DrawMesh(*item.mesh, material, item.model);
    }
    if (i + 1 == orders_.size()) drawParticles();
    renderer_->EndWorld();
  }
}

void RenderSystem::WriteScreenshots() {
  if (screenshots_.empty()) return;
  // One read serves every queued file, and frames without a request skip it.
  const Bitmap image = renderer_->ReadPixels();
  for (const std::filesystem::path& file : screenshots_) {
    std::error_code ec;
    // The error code keeps a failure from throwing; it is not examined, so the outcome is judged
    // by WritePng's result.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::string error = WritePng(image, file);
    if (error.empty()) {
      ++screenshotCount_;
      // A success clears an earlier error, so with several files the last one decides what
      // remains.
      screenshotError_.clear();
      Log::Info("screenshot: " + file.string());
    } else {
      screenshotError_ = "screenshot " + file.string() + ": " + error;
      Log::Error(screenshotError_);
    }
  }
  // Failed files are dropped too, not tried again on the next frame.
  screenshots_.clear();
}

}  // namespace platform
