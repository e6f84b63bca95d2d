// What the window reports each frame: pointer, keys, quit, resize, and the
// window going to the background and coming back, in the engine's terms,
// whichever backend produced them. Mouse button 0 and the first finger on
// the screen are one primary pointer; positions are measured from the
// bottom-left corner.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/base/key.h"
#include "platform/base/math.h"

namespace platform {

enum class WindowEventType : std::uint8_t {
  PointerDown,
  PointerMove,
  PointerUp,
  KeyDown,
  KeyUp,
  Quit,
  Resize,
  FocusLost,
  FocusGained,  // another window (or none) takes the keyboard and pointer
  Hidden,
  Shown,  // minimised or sent to the background (phones), and back
};

struct WindowEvent {
  WindowEventType type = WindowEventType::Quit;
  Vec2 position{0};       // pointer: window pixels from the bottom-left corner
  Vec2 pixelPosition{0};  // pointer: the same point in drawable pixels
  Key key = Key::Count;
  glm::ivec2 windowSize{0};  // resize: the new sizes
  glm::ivec2 drawableSize{0};
};

enum class PointerSource : std::uint8_t { Mouse, Touch };
enum class PointerPhase : std::uint8_t { Down, Move, Up };

/// Turns mouse and touch input into events of the one primary pointer:
/// whichever of the left mouse button or a first finger goes down first owns
/// the pointer until it is released; other fingers and buttons are ignored.
/// A touch the system cancels is reported as its release, and so is a held
/// pointer when the window loses the focus or goes to the background: its
/// own release may never come. Mouse motion with no button held still moves
/// the pointer (hover).
class PointerMapper {
 public:
  /// True when the input yields a pointer event, written to `out`.
  /// `position` is in window pixels from the bottom-left corner; `finger`
  /// tells touches apart and is ignored for the mouse.
  bool Map(PointerSource source, PointerPhase phase, std::int64_t finger, Vec2 position, float pixelScale,
           WindowEvent& out);
  bool Held() const { return owner_ != Owner::None; }
  /// Ends a held pointer where it last was: true with its release in `out`;
  /// the button or finger's own release later is ignored.
  bool Release(float pixelScale, WindowEvent& out);

 private:
  enum class Owner : std::uint8_t { None, Mouse, Touch };
  Owner owner_ = Owner::None;
  std::int64_t finger_ = 0;
  Vec2 position_{0};
};

}  // namespace platform
