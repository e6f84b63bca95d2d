// Scene-wide search over the active scene: every component of class T (or
// derived) on each root and its active descendants, depth-first, roots in
// scene order. Inactive branches and other scenes are not searched.
#pragma once

#include <vector>

#include "platform/core/engine.h"

namespace framework::di {

class ObjectUtils {
 public:
  template <class T>
  static std::vector<T*> Find() {
    std::vector<T*> found;
    platform::Scene* scene = platform::Engine::Current().activeScene();
    if (!scene) return found;
    for (platform::Transform* root : scene->roots()) root->gameObject().GetComponentsInChildren<T>(found, false);
    return found;
  }
};

}  // namespace framework::di
