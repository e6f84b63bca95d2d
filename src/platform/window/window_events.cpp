// Key and pointer mapping from SDL events.
#include "platform/window/window_events.h"

namespace platform {

std::optional<WindowKey> KeyFromScancode(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
    return static_cast<WindowKey>(static_cast<int>(WindowKey::A) + (code - SDL_SCANCODE_A));
  }
  switch (code) {
    case SDL_SCANCODE_SPACE: return WindowKey::Space;
    case SDL_SCANCODE_ESCAPE: return WindowKey::Escape;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return WindowKey::Enter;
    case SDL_SCANCODE_LEFT: return WindowKey::Left;
    case SDL_SCANCODE_RIGHT: return WindowKey::Right;
    case SDL_SCANCODE_UP: return WindowKey::Up;
    case SDL_SCANCODE_DOWN: return WindowKey::Down;
    default: return std::nullopt;
  }
}

bool PointerMapper::Map(const SDL_Event& event, glm::ivec2 windowSize, float pixelScale, WindowEvent& out) {
  const Vec2 size(windowSize);
  const auto emit = [&](WindowEventType type, Vec2 position) {
    out = {};
    out.type = type;
    out.position = position;
    out.pixelPosition = position * pixelScale;
    return true;
  };
  const auto fromMouse = [&](int x, int y) { return Vec2(static_cast<float>(x), size.y - static_cast<float>(y)); };
  const auto fromTouch = [&](float x, float y) { return Vec2(x * size.x, (1.0f - y) * size.y); };

  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& b = event.button;
      // Touch screens also report emulated mouse events; the fingers speak for themselves.
      if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return false;
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        if (owner_ != Owner::None) return false;
        owner_ = Owner::Mouse;
        return emit(WindowEventType::PointerDown, fromMouse(b.x, b.y));
      }
      if (owner_ != Owner::Mouse) return false;
      owner_ = Owner::None;
      return emit(WindowEventType::PointerUp, fromMouse(b.x, b.y));
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || owner_ == Owner::Touch) return false;
      return emit(WindowEventType::PointerMove, fromMouse(event.motion.x, event.motion.y));
    case SDL_FINGERDOWN:
      if (owner_ != Owner::None) return false;
      owner_ = Owner::Touch;
      finger_ = event.tfinger.fingerId;
      return emit(WindowEventType::PointerDown, fromTouch(event.tfinger.x, event.tfinger.y));
    case SDL_FINGERMOTION:
      if (owner_ != Owner::Touch || event.tfinger.fingerId != finger_) return false;
      return emit(WindowEventType::PointerMove, fromTouch(event.tfinger.x, event.tfinger.y));
    case SDL_FINGERUP:
      if (owner_ != Owner::Touch || event.tfinger.fingerId != finger_) return false;
      owner_ = Owner::None;
      return emit(WindowEventType::PointerUp, fromTouch(event.tfinger.x, event.tfinger.y));
    default:
      return false;
  }
}

}  // namespace platform
