// The keys the game knows, shared by the window backends that report them
// and the input system that holds their state.
#pragma once

#include <cstdint>

namespace platform {

enum class Key : std::uint8_t {
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Space,
  Escape,
  Enter,
  Left,
  Right,
  Up,
  Down,
  Count
};

}  // namespace platform
