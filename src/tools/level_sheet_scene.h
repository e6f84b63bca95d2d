// What posegame-level-sheet does to a level before it draws it: the pose
// without the game around it, and the pose taken to the target.
#pragma once

#include <string>

#include "platform/core/scene.h"

namespace sheet {

/// On a scene not yet woken: no start menu, zones that do not count (no
/// celebration when the handles reach them), and a caption at the top.
void ShowPoseOnly(platform::Scene& scene, const std::string& caption);
/// Puts every handle on its zone and changes the caption.
void TakeTargetPose(platform::Scene& scene, const std::string& caption);

}  // namespace sheet
