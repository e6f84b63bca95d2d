/*
 * Translates SDL input into the window's own keys and pointer events. The key lookup depends on
 * the scan code alone, while pointer events go through the caller's PointerMapper, whose answer
 * decides whether one comes out. Mouse and finger positions are first brought into one space,
 * window units from the bottom-left corner.
 */
#include "platform/window/window_events_sdl.h"

namespace platform {

std::optional<Key> KeyFromScancode(SDL_Scancode code) {
  // An offset covers the letters because SDL numbers them consecutively; Key must keep the same
  // order. SDL_SCANCODE_C is 2 past A, giving Key::A + 2.
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
  }
  switch (code) {
    case SDL_SCANCODE_SPACE:
      return Key::Space;
    case SDL_SCANCODE_ESCAPE:
      return Key::Escape;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return Key::Enter;
    case SDL_SCANCODE_LEFT:
      return Key::Left;
    case SDL_SCANCODE_RIGHT:
      return Key::Right;
    case SDL_SCANCODE_UP:
      return Key::Up;
    case SDL_SCANCODE_DOWN:
      return Key::Down;
    default:
      return std::nullopt;
  }
}

bool MapSdlPointer(PointerMapper& mapper, const SDL_Event& event, glm::ivec2 windowSize, float pixelScale,
                   WindowEvent& out) {
  const Vec2 size(windowSize);
  // SDL's y grows downwards: in a window 600 high, mouse y 100 becomes 500.
  const auto fromMouse = [&](int x, int y) { return Vec2(static_cast<float>(x), size.y - static_cast<float>(y)); };
  // Finger coordinates are fractions of the window: y 0.25 at height 600 becomes 450.
  const auto fromTouch = [&](float x, float y) { return Vec2(x * size.x, (1.0f - y) * size.y); };
  const auto touch = [&](PointerPhase phase) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    return mapper.Map(PointerSource::Touch, phase, f.fingerId, fromTouch(f.x, f.y), pixelScale, out);
  };

  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& b = event.button;
      // Touch screens also report emulated mouse events; the fingers speak for themselves.
      if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return false;
      const PointerPhase phase = event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up;
      return mapper.Map(PointerSource::Mouse, phase, 0, fromMouse(b.x, b.y), pixelScale, out);
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
      return mapper.Map(PointerSource::Mouse, PointerPhase::Move, 0, fromMouse(event.motion.x, event.motion.y),
                        pixelScale, out);
    case SDL_FINGERDOWN:
      return touch(PointerPhase::Down);
    case SDL_FINGERMOTION:
      return touch(PointerPhase::Move);
    case SDL_FINGERUP:
      return touch(PointerPhase::Up);
    default:
      return false;
  }
}

}  // namespace platform
