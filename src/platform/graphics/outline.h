// An outline of settable colour and width around every mesh drawn at or
// below its object (the nearest Outline above a renderer is the one that
// counts). The outline shows through whatever stands in front of it.
#pragma once

#include "platform/core/component.h"

namespace platform {

class Outline : public Behaviour {
 public:
  Color outlineColor{1, 1, 1, 0.3f};
  float outlineWidth = 6;  // window pixels

  static void Reflect(TypeBuilder<Outline>& t);
};

}  // namespace platform
