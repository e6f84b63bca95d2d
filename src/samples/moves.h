// The samples' one way of moving: a direction's world unit vector times the
// frame's scaled duration, added to the object's world position, so a held
// direction moves one unit per second.
#pragma once

#include "platform/base/math.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace samples {

inline const platform::Vec3 kUp{0, 1, 0};
inline const platform::Vec3 kDown{0, -1, 0};
inline const platform::Vec3 kLeft{-1, 0, 0};
inline const platform::Vec3 kRight{1, 0, 0};

inline void Move(platform::Transform& transform, platform::Vec3 direction) {
  transform.Translate(direction * platform::Time::DeltaTime());
}

/// Moves by each set flag in the order up, down, left, right: opposite
/// flags cancel out, diagonal ones add up.
inline void MoveByFlags(platform::Transform& transform, bool up, bool down, bool left, bool right) {
  if (up) Move(transform, kUp);
  if (down) Move(transform, kDown);
  if (left) Move(transform, kLeft);
  if (right) Move(transform, kRight);
}

}  // namespace samples
