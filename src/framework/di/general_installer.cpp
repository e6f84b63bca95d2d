#include "framework/di/general_installer.h"

#include <algorithm>
#include <vector>

#include "framework/di/injected_mono.h"
#include "framework/di/markers.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"

namespace framework::di {
namespace {

platform::Object* FindOnObject(const platform::GameObject& object, const platform::RefFieldOps& ref) {
  const platform::TypeQuery* query = ref.componentQuery ? ref.componentQuery() : nullptr;
  return query ? object.FindComponent(*query) : nullptr;
}

platform::Object* FindInChildren(const platform::GameObject& object, const platform::RefFieldOps& ref) {
  if (platform::Object* found = FindOnObject(object, ref)) return found;
  for (platform::Transform* child : object.transform().children())
    if (platform::Object* found = FindInChildren(child->gameObject(), ref)) return found;
  return nullptr;
}

// Where an object comes in a walk of its scene's hierarchy: the sibling
// indexes from its root down; a parent's place is a prefix of its children's.
std::vector<int> HierarchyPlace(const platform::Transform& t) {
  std::vector<int> place;
  for (const platform::Transform* at = &t; at; at = at->parent()) place.push_back(at->GetSiblingIndex());
  std::reverse(place.begin(), place.end());
  return place;
}

// The first component of the field's type on an active object, in the
// order of a walk over the loaded scenes' hierarchies: found through the
// scenes' type lists, then the earliest of those few.
platform::Object* FindAnywhere(platform::Engine& engine, const platform::RefFieldOps& ref) {
  const platform::TypeQuery* query = ref.componentQuery ? ref.componentQuery() : nullptr;
  if (!query) return nullptr;
  for (platform::Scene* scene : engine.loadedScenes()) {
    platform::Component* best = nullptr;
    std::vector<int> bestPlace;
    for (platform::Component* c : scene->FindObjectsOfType(*query)) {
      if (!c->gameObject().activeInHierarchy()) continue;
      std::vector<int> place = HierarchyPlace(c->transform());
      // On one object the earlier component wins, as the object's own look-up gives.
      if (best && place == bestPlace) continue;
      if (!best || place < bestPlace) {
        best = c->gameObject().FindComponent(*query);
        bestPlace = std::move(place);
      }
    }
    if (best) return best;
  }
  return nullptr;
}

}  // namespace

void GeneralInstaller::Inject(InjectedMono& to, const std::vector<platform::Ref<platform::Object>>& injection) const {
  to.Type().ForEachField([&](const platform::FieldInfo& field) {
    if (!field.IsInjected()) return;
    if (!field.ref) {
      platform::Log::Error("injection point " + to.Type().name + "." + field.name + " is not a reference field");
      return;
    }
    const platform::RefFieldOps& ref = *field.ref;
    if (field.Has<In>()) {
      for (const auto& entry : injection) {
        platform::Object* candidate = entry.Get();
        if (candidate && ref.Exactly(*candidate)) {
          ref.set(to, candidate);
          return;
        }
      }
      return;  // no match: the field keeps its value
    }
    if (field.Has<Get>())
      ref.set(to, FindOnObject(to.gameObject(), ref));
    else if (field.Has<GetChild>())
      ref.set(to, FindInChildren(to.gameObject(), ref));
    else if (field.Has<Find>())
      ref.set(to, FindAnywhere(to.engine(), ref));
  });
}

}  // namespace framework::di
