// Fills the injection points of one injected behaviour from the container's
// list and the behaviour's surroundings.
#pragma once

#include <vector>

#include "platform/core/object.h"

namespace framework::di {

class InjectedMono;

class GeneralInstaller {
 public:
  void Inject(InjectedMono& to, const std::vector<platform::Ref<platform::Object>>& injection) const;
};

}  // namespace framework::di
