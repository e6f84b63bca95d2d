// The rules a level keeps so that it can be played to the end, checked when
// a scene of the scene list is loaded (built, before its first frame):
//   - at least four target zones (active objects with an enabled ScoreChecker);
//   - every handle (ObjectDragger) has a zone on it or below it;
//   - every zone lies inside the limit volume of its handle (BodyBoneMoving),
//     where the range step lets the handle go;
//   - a fixed handle already sits in its zone, since nothing can move it there.
// A scene without handles or zones (the boot scene, the samples) is not a
// level and keeps no rule.
#pragma once

#include <string>

namespace platform {
class Scene;
}

namespace game {

/// Empty when `scene` keeps the rules, otherwise one line naming the object
/// and the problem.
std::string CheckLevel(const platform::Scene& scene);

}  // namespace game
