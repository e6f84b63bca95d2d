// The render system's UI half: canvases with their images and labels, the
// immediate-mode GUI and the software cursor.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/graphics/render_system.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace platform {
namespace {

RenderSystem* g_guiTarget = nullptr;

void PaintQuad(Renderer& renderer, const Rect& rect, const Color& color, const Texture* texture,
               const Rect& uv = {0, 0, 1, 1}, float rotation = 0, Vec2 pivot = Vec2(0.5f)) {
  UiImage image;
  image.rect = rect;
  image.color = color;
  image.texture = texture;
  image.uv = uv;
  image.rotation = rotation;
  image.pivot = pivot;
  renderer.DrawImage(image);
}

// The largest corner of a "rounded" panel, in canvas units.
constexpr float kMaxCornerRadius = 48;

struct Placement {
  Rect rect;       // screen pixels, before rotation
  float rotation;  // radians around the pivot
  float scale;     // vertical scale from canvas units to screen pixels
};

// Where a UI element lies on the screen: its RectTransform's rectangle
// placed by its Transform, so moves, scales and turns (tweens, shakes) show.
Placement Place(const RectTransform& rt, const Transform& t) {
  const Rect local = rt.rect();
  const Vec3 position = t.position();
  const Vec3 scale = t.lossyScale();
  Rect r{position.x + local.x * scale.x, position.y + local.y * scale.y, local.width * scale.x, local.height * scale.y};
  if (r.width < 0) r.x += r.width, r.width = -r.width;
  if (r.height < 0) r.y += r.height, r.height = -r.height;
  const Vec3 right = t.rotation() * Vec3(1, 0, 0);
  return {r, std::atan2(right.y, right.x), std::abs(scale.y)};
}

TextAlign AlignOf(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
      return TextAlign::Left;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return TextAlign::Right;
    default:
      return TextAlign::Center;
  }
}

TextVAlign VAlignOf(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight:
      return TextVAlign::Top;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
      return TextVAlign::Bottom;
    default:
      return TextVAlign::Middle;
  }
}

// Nine parts: fixed corners of `radius` pixels from the texture's quarters,
// stretched edges and middle from its centre line.
void PaintNineSlice(Renderer& renderer, const Rect& r, float radius, const Color& color, const Texture* texture) {
  const float c = std::min({radius, r.width * 0.5f, r.height * 0.5f});
  const float xs[4] = {r.x, r.x + c, r.x + r.width - c, r.x + r.width};
  const float ys[4] = {r.y, r.y + c, r.y + r.height - c, r.y + r.height};
  const float uvs[4] = {0, 0.5f, 0.5f, 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      if (cell.width <= 0 || cell.height <= 0) continue;
      PaintQuad(renderer, cell, color, texture, {uvs[i], uvs[j], uvs[i + 1] - uvs[i], uvs[j + 1] - uvs[j]});
    }
}

// The radius of a "rounded" panel's corners where it is drawn.
float CornerOf(const Placement& p) {
  return std::min({kMaxCornerRadius * p.scale, p.rect.width * 0.5f, p.rect.height * 0.5f});
}

void PaintImage(Renderer& renderer, SpriteLibrary& sprites, const Image& image) {
  const RectTransform* rt = image.rectTransform();
  if (!rt || image.color.a <= 0) return;
  const Placement p = Place(*rt, image.transform());
  Rect r = p.rect;
  if (r.width <= 0 || r.height <= 0) return;
  const float corner = CornerOf(p);
  const SpriteLibrary::Sprite sprite =
      image.sprite.empty() ? SpriteLibrary::Sprite{} : sprites.Find(image.sprite, {r.width, r.height, corner});
  if (sprite.nineSlice) {
    PaintNineSlice(renderer, r, corner, image.color, sprite.texture);
    return;
  }
  if (sprite.texture && image.preserveAspect) {
    // Fit the picture's shape inside the rectangle, keeping the pivot in place.
    const float aspect = float(sprite.texture->Width()) / float(std::max(sprite.texture->Height(), 1));
    const Vec2 size = r.width / r.height > aspect ? Vec2(r.height * aspect, r.height) : Vec2(r.width, r.width / aspect);
    const Vec2 pivot(r.x + r.width * rt->pivot.x, r.y + r.height * rt->pivot.y);
    r = {pivot.x - size.x * rt->pivot.x, pivot.y - size.y * rt->pivot.y, size.x, size.y};
  }
  PaintQuad(renderer, r, image.color, sprite.texture, {0, 0, 1, 1}, p.rotation, rt->pivot);
}

void PaintText(Renderer& renderer, const Text& text) {
  const RectTransform* rt = text.rectTransform();
  if (!rt || text.text.empty() || text.color.a <= 0) return;
  const Placement p = Place(*rt, text.transform());
  TextStyle style;
  style.size = text.fontSize * p.scale;
  if (style.size < 1) return;
  style.color = text.color;
  style.bold = text.bold;
  style.richText = text.Type().Is(text, QueryOf<RichText>());
  style.align = AlignOf(text.alignment);
  style.valign = VAlignOf(text.alignment);
  renderer.DrawText(text.text, p.rect, style);
}

void PaintTree(Renderer& renderer, SpriteLibrary& sprites, Transform& t) {
  GameObject& go = t.gameObject();
  if (!go.activeSelf()) return;
  // A switched-off canvas hides everything on and below its object.
  if (const Canvas* canvas = go.GetComponent<Canvas>(); canvas && !canvas->enabled()) return;
  const TypeQuery &text = QueryOf<Text>(), &image = QueryOf<Image>();
  for (const auto& c : go.components()) {
    const TypeInfo& type = c->Type();
    if (type.Is(*c, text)) {
      if (c->AsBehaviour()->enabled()) PaintText(renderer, static_cast<const Text&>(*c));
    } else if (type.Is(*c, image)) {
      if (c->AsBehaviour()->enabled()) PaintImage(renderer, sprites, static_cast<const Image&>(*c));
    }
  }
  for (Transform* child : t.children()) PaintTree(renderer, sprites, *child);
}

// Camera canvases below overlay canvases, each group by sortingOrder.
int SortKey(const Canvas& c) { return c.renderMode == Canvas::RenderMode::ScreenSpaceOverlay ? 1 : 0; }
bool DrawsBefore(const Canvas& a, const Canvas& b) {
  return SortKey(a) != SortKey(b) ? SortKey(a) < SortKey(b) : a.sortingOrder < b.sortingOrder;
}

}  // namespace

// A scene's first frame draws its world before its UI, and the driver takes
// long over what it has not drawn before: the pictures of the scene's images
// are painted meanwhile on other threads, for the UI to find ready, each at
// the largest size the scene shows it.
void RenderSystem::PaintSpritesAhead() {
  Scene* active = engine_->activeScene();
  if (active == spritesAheadFor_) return;
  spritesAheadFor_ = active;
  std::vector<std::pair<std::string_view, SpriteLibrary::Shown>> wanted;
  for (Scene* scene : {active, &engine_->persistentScene()}) {
    if (!scene) continue;
    for (const Image* image : scene->FindObjectsOfType<Image>()) {
      const RectTransform* rt = image->rectTransform();
      if (image->sprite.empty() || !rt || image->color.a <= 0 || !image->IsActiveAndEnabled()) continue;
      const Placement p = Place(*rt, image->transform());
      if (!(p.rect.width > 0 && p.rect.height > 0)) continue;
      const SpriteLibrary::Shown shown{p.rect.width, p.rect.height, CornerOf(p)};
      auto it = std::find_if(wanted.begin(), wanted.end(), [&](const auto& w) { return w.first == image->sprite; });
      if (it == wanted.end()) {
        wanted.emplace_back(image->sprite, shown);
      } else {
        it->second = {std::max(it->second.width, shown.width), std::max(it->second.height, shown.height),
                      std::max(it->second.corner, shown.corner)};
      }
    }
  }
  for (const auto& [sprite, shown] : wanted) SpriteLibrary::PaintAhead(sprite, shown);
}

void RenderSystem::CollectCanvases(Scene& scene) {
  for (Canvas* canvas : scene.FindObjectsOfType<Canvas>()) {
    if (!canvas->IsActiveAndEnabled() || !canvas->isRootCanvas()) continue;
    // Insertion keeps equal canvases in scene order without a sort's buffer.
    auto at = canvases_.end();
    while (at != canvases_.begin() && DrawsBefore(*canvas, **(at - 1))) --at;
    canvases_.insert(at, canvas);
  }
}

void RenderSystem::DrawUi() {
  Engine& engine = *engine_;
  renderer_->BeginUi(engine.screenSize);
  canvases_.clear();
  if (Scene* active = engine.activeScene()) CollectCanvases(*active);
  CollectCanvases(engine.persistentScene());
  for (Canvas* canvas : canvases_) PaintTree(*renderer_, sprites_, canvas->transform());

  g_guiTarget = this;
  engine.CallOnGui();
  g_guiTarget = nullptr;
  DrawCursor();
  renderer_->EndUi();
}

void RenderSystem::DrawCursor() {
  if (cursorSprite_.empty()) return;
  const InputSystem* input = engine_->GetSystem<InputSystem>();
  const SpriteLibrary::Sprite sprite = sprites_.Find(cursorSprite_, {kCursorSize, kCursorSize});
  if (!input || !sprite.texture) return;
  const Vec2 p = input->pointerPosition();
  PaintQuad(*renderer_, {p.x - cursorHotspot_.x, p.y + cursorHotspot_.y - kCursorSize, kCursorSize, kCursorSize},
            Color::White(), sprite.texture);
}

void RenderSystem::DrawGuiLabel(const Rect& rect, const std::string& text, const TextStyle& style) {
  const float screenHeight = engine_->screenSize.y;
  renderer_->DrawText(text, {rect.x, screenHeight - rect.y - rect.height, rect.width, rect.height}, style);
}

void Gui::Label(const Rect& rect, const std::string& text, int fontSize, Color color, Anchor anchor) {
  RenderSystem* target = g_guiTarget;
  if (!target || text.empty() || fontSize <= 0) return;
  TextStyle style;
  style.size = float(fontSize);
  style.color = color;
  style.align = anchor == Anchor::UpperLeft ? TextAlign::Left : TextAlign::Center;
  style.valign = anchor == Anchor::MiddleCenter ? TextVAlign::Middle : TextVAlign::Top;
  target->DrawGuiLabel(rect, text, style);
}

}  // namespace platform
