// The one primary pointer out of mouse and touch input.
#include "platform/window/window_events.h"

namespace platform {

bool PointerMapper::Map(PointerSource source, PointerPhase phase, std::int64_t finger, Vec2 position, float pixelScale,
                        WindowEvent& out) {
  const auto emit = [&](WindowEventType type) {
    out = {};
    out.type = type;
    out.position = position;
    out.pixelPosition = position * pixelScale;
    // Remembered so that Release can report where the pointer last was.
    position_ = position;
    return true;
  };
  const Owner self = source == PointerSource::Mouse ? Owner::Mouse : Owner::Touch;
  switch (phase) {
    case PointerPhase::Down:
      // The first press keeps the pointer: while finger 7 holds it, the down, moves and up of
      // finger 9 all return false.
      if (owner_ != Owner::None) return false;
      owner_ = self;
      finger_ = finger;
      return emit(WindowEventType::PointerDown);
    case PointerPhase::Move:
      if (source == PointerSource::Mouse) {
        // The mouse may move the pointer while nobody owns it, but not while a finger does; a
        // finger must be the owner.
        if (owner_ == Owner::Touch) return false;
      } else if (owner_ != Owner::Touch || finger != finger_) {
        return false;
      }
      return emit(WindowEventType::PointerMove);
    case PointerPhase::Up:
      // Only the owner can let go. After Release there is no owner, so the late Up of the same
      // button or finger is dropped here.
      if (owner_ != self || (self == Owner::Touch && finger != finger_)) return false;
      owner_ = Owner::None;
      return emit(WindowEventType::PointerUp);
  }
  return false;
}

bool PointerMapper::Release(float pixelScale, WindowEvent& out) {
  // With nothing held `out` stays untouched, so calling this repeatedly yields one release at
  // most.
  if (owner_ == Owner::None) return false;
  owner_ = Owner::None;
  out = {};
  out.type = WindowEventType::PointerUp;
  out.position = position_;
  out.pixelPosition = position_ * pixelScale;
  return true;
}

}  // namespace platform
