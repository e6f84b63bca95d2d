// The injection sample's scene singleton: a player object that other
// behaviours move through its In field, without looking it up.
#pragma once

#include "framework/di/injected_mono.h"

namespace samples::di {

class PlayerSingle : public framework::di::SingleMono {
 public:
  // Each moves the object one unit per second in its direction.
  void MoveUp();
  void MoveDown();
  void MoveLeft();
  void MoveRight();

  static void Reflect(platform::TypeBuilder<PlayerSingle>& t) { t.Base<framework::di::SingleMono>(); }
};

}  // namespace samples::di
