// Mouse and touch as one primary pointer, and the keys the game knows.
#include "platform/window/window_events_sdl.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Feeds hand-made SDL events, with no window open, through MapSdlPointer and checks which of them
// become pointer events and where. The mapper remembers who holds the pointer, mouse or finger, so
// the steps of one list depend on their order, while each Replay starts with a fresh mapper. SDL
// counts y from the top and the results count it from the bottom, so a mouse y of 900 in this
// 960-high window becomes 60.
constexpr glm::ivec2 kSize{540, 960};

// The defaults describe the left button of an ordinary mouse; a test passes SDL_TOUCH_MOUSEID as
// which to imitate the mouse events SDL makes up from touches.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Finger positions are fractions of the window, not pixels: (0.5, 0.25) in 540x960 is 270 across
// and 240 down, which comes out as (270, 720).
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// The type and position are compared only when emits is true, so steps that should give nothing
// leave them empty.
struct Step {
  SDL_Event event;
  bool emits;
  WindowEventType type;
  Vec2 position;
};

void Replay(const std::vector<Step>& steps, float pixelScale = 1) {
  PointerMapper mapper;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    WindowEvent out;
    const bool emitted = MapSdlPointer(mapper, steps[i].event, kSize, pixelScale, out);
    // Stops at the first mismatch, since the mapper's state would no longer match what the later
    // steps assume.
    ASSERT_EQ(emitted, steps[i].emits) << "step " << i;
    if (!emitted) continue;
    EXPECT_EQ(out.type, steps[i].type) << "step " << i;
    EXPECT_NEAR(out.position.x, steps[i].position.x, 1e-3f) << "step " << i;
    EXPECT_NEAR(out.position.y, steps[i].position.y, 1e-3f) << "step " << i;
    // position stays in window units and pixelPosition is scaled: at a scale of 2, (100, 60)
    // becomes (200, 120).
    EXPECT_EQ(out.pixelPosition, out.position * pixelScale) << "step " << i;
  }
}

// Moves count even with no button held. The right button gives nothing, and its release in the
// middle of a drag must not end the left button's press; a second left release finds no press to
// end and is dropped.
TEST(PointerMapper, MouseButtonZeroIsThePointerMeasuredFromTheBottomLeft) {
  Replay(
      {
          {MouseMotion(10, 960), true, WindowEventType::PointerMove, {10, 0}},
          {MouseButton(SDL_MOUSEBUTTONDOWN, 100, 900, SDL_BUTTON_RIGHT), false, {}, {}},
          {MouseButton(SDL_MOUSEBUTTONDOWN, 100, 900), true, WindowEventType::PointerDown, {100, 60}},
          {MouseMotion(120, 880), true, WindowEventType::PointerMove, {120, 80}},
          {MouseButton(SDL_MOUSEBUTTONUP, 100, 900, SDL_BUTTON_RIGHT), false, {}, {}},
          {MouseButton(SDL_MOUSEBUTTONUP, 120, 880), true, WindowEventType::PointerUp, {120, 80}},
          {MouseButton(SDL_MOUSEBUTTONUP, 120, 880), false, {}, {}},
      },
      2.0f);
}

// A finger that lands while another holds the pointer is not queued: finger 8 gets nothing from
// its moves or its lift, and becomes the pointer only by landing again after finger 7 has gone.
TEST(PointerMapper, TheFirstFingerOwnsThePointerUntilItLifts) {
  Replay({
      {Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), true, WindowEventType::PointerDown, {270, 720}},
      {Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), false, {}, {}},
      {Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f), false, {}, {}},
      // Emulated mouse events of the touch screen and the real mouse wait.
      {MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), false, {}, {}},
      {MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5), false, {}, {}},
      {MouseMotion(6, 6), false, {}, {}},
      {Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), true, WindowEventType::PointerMove, {270, 480}},
      {Finger(SDL_FINGERUP, 8, 0.2f, 0.2f), false, {}, {}},
      {Finger(SDL_FINGERUP, 7, 1.0f, 0.0f), true, WindowEventType::PointerUp, {540, 960}},
      // Free again: another finger may take it.
      {Finger(SDL_FINGERDOWN, 8, 0.0f, 1.0f), true, WindowEventType::PointerDown, {0, 0}},
  });
}

// The finger's lift is the risky step: taken as a release, it would end the mouse's press early.
TEST(PointerMapper, AFingerWaitsWhileTheMouseButtonIsHeld) {
  Replay({
      {MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), true, WindowEventType::PointerDown, {10, 950}},
      {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), false, {}, {}},
      {Finger(SDL_FINGERUP, 1, 0.5f, 0.5f), false, {}, {}},
      {MouseButton(SDL_MOUSEBUTTONUP, 10, 10), true, WindowEventType::PointerUp, {10, 950}},
  });
}

TEST(KeyFromScancode, MapsLettersSpaceEscapeEnterAndArrowsOnly) {
  EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_A), Key::A);
  EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_W), Key::W);
  EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_Z), Key::Z);
  EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_SPACE), Key::Space);
  EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_ESCAPE), Key::Escape);
  EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_RETURN), Key::Enter);
  EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_LEFT), Key::Left);
  EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_RIGHT), Key::Right);
  EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_UP), Key::Up);
  EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_DOWN), Key::Down);
  EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_1), std::nullopt);
  EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_F1), std::nullopt);
}

}  // namespace
}  // namespace platform
