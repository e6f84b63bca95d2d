/*
 * Checks that a level can be completed and returns the first problem as text, or an empty string
 * when none is found. It gathers the handles and the counted target zones, then tests the number
 * of zones, each zone's place under a handle and within its limit volume, and finally each
 * handle's own zones. Nothing in the scene is changed.
 */
#include "game/level_check.h"

#include <cstdio>
#include <vector>

#include "game/body_bone_moving.h"
#include "game/object_dragger.h"
#include "game/score_checker.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"

namespace game {
namespace {

// A zone placed by hand on the face of its volume still counts as inside.
constexpr float kVolumeSlack = 1e-3f;

std::string Text(platform::Vec3 p) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return buffer;
}

std::string Quoted(const platform::Component& c) { return "'" + c.gameObject().Path() + "'"; }

// Zones that are disabled or under an inactive object are ignored by all the checks.
bool Counts(const ScoreChecker& zone) { return zone.enabled() && zone.gameObject().activeInHierarchy(); }

// Before the scene wakes, a zone is still below its handle: the handle is
// the nearest ObjectDragger from the zone's object up, as the zone's own
// creation step finds it.
ObjectDragger* HandleOf(const ScoreChecker& zone) { return zone.gameObject().GetComponentInParent<ObjectDragger>(); }

// The first BodyBoneMoving that names this handle decides; null means the handle has no limit, and
// the caller then skips the reach test.
const platform::Collider* VolumeOf(const platform::Scene& scene, const ObjectDragger& handle) {
  for (platform::Behaviour* b : scene.behaviours())
    if (auto* limit = dynamic_cast<BodyBoneMoving*>(b); limit && limit->handle() == &handle.transform())
      return limit->volume();
  return nullptr;
}

// Tests the bounding box and not the exact shape, because BodyBoneMoving also leaves a handle
// alone anywhere inside the box.
bool Inside(const platform::Collider& volume, platform::Vec3 p) {
  platform::Bounds box = volume.bounds();
  box.extents += platform::Vec3(kVolumeSlack);
  return box.Contains(p);
}

}  // namespace

std::string CheckLevel(const platform::Scene& scene) {
  std::vector<ObjectDragger*> handles;
  std::vector<ScoreChecker*> zones;
  for (platform::Behaviour* b : scene.behaviours()) {
    // Handles are listed without the active test applied to zones, so one whose zones are all
    // inactive is reported as having none.
    if (auto* handle = dynamic_cast<ObjectDragger*>(b)) handles.push_back(handle);
    if (auto* zone = dynamic_cast<ScoreChecker*>(b); zone && Counts(*zone)) zones.push_back(zone);
  }
  // A scene with neither handles nor counted zones is not a level to be solved, and passes.
  if (handles.empty() && zones.empty()) return {};

  if (int(zones.size()) < ScoreChecker::kCompletionThreshold)
    return "the level has " + std::to_string(zones.size()) +
           " target zones (active objects with a ScoreChecker); it needs at least " +
           std::to_string(ScoreChecker::kCompletionThreshold) + " to be completed";

  for (ScoreChecker* zone : zones) {
    ObjectDragger* handle = HandleOf(*zone);
    if (!handle) return Quoted(*zone) + ": the target zone is not below a handle (an object with an ObjectDragger)";
    const platform::Collider* volume = VolumeOf(scene, *handle);
    platform::Vec3 at = zone->transform().position();
    if (volume && !Inside(*volume, at))
      return Quoted(*zone) + ": the target zone at " + Text(at) + " lies outside the limit volume " + Quoted(*volume) +
             " of its handle " + Quoted(*handle) + ", so the handle can never reach it";
  }

  for (ObjectDragger* handle : handles) {
    std::vector<ScoreChecker*> own;
    for (ScoreChecker* zone : zones)
      if (HandleOf(*zone) == handle) own.push_back(zone);
    if (own.empty())
      return Quoted(*handle) + ": the handle has no target zone (an active ScoreChecker on it or below it)";
    // A handle that is not fixed can be dragged to its zone, so its starting place does not
    // matter.
    if (!handle->_fixed) continue;
    const auto* body = handle->gameObject().GetComponent<platform::Collider>();
    // Touching any one of its own zones is enough. If the handle or a zone lacks a collider, that
    // pair cannot count as touching.
    bool held = false;
    for (ScoreChecker* zone : own)
      if (const auto* volume = zone->gameObject().GetComponent<platform::Collider>(); body && volume)
        held |= platform::Overlaps(*body, *volume);
    if (!held)
      return Quoted(*handle) + ": the handle is fixed at " + Text(handle->transform().position()) +
             " but outside its target zone " + Quoted(*own.front()) + ", and nothing can move it there";
  }
  return {};
}

}  // namespace game
