#include "framework/di/general_installer.h"

#include <typeinfo>

#include "framework/di/injected_mono.h"
#include "framework/di/markers.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"

namespace framework::di {
namespace {

platform::Object* FindOnObject(const platform::GameObject& object, const platform::RefFieldOps& ref) {
  for (auto& c : object.components())
    if (ref.accepts(c.get())) return c.get();
  return nullptr;
}

platform::Object* FindInChildren(const platform::GameObject& object, const platform::RefFieldOps& ref) {
  if (platform::Object* found = FindOnObject(object, ref)) return found;
  for (platform::Transform* child : object.transform().children())
    if (platform::Object* found = FindInChildren(child->gameObject(), ref)) return found;
  return nullptr;
}

platform::Object* FindActiveInScene(const platform::GameObject& object, const platform::RefFieldOps& ref) {
  if (!object.activeInHierarchy()) return nullptr;
  if (platform::Object* found = FindOnObject(object, ref)) return found;
  for (platform::Transform* child : object.transform().children())
    if (platform::Object* found = FindActiveInScene(child->gameObject(), ref)) return found;
  return nullptr;
}

platform::Object* FindAnywhere(const platform::RefFieldOps& ref) {
  for (platform::Scene* scene : platform::Engine::Current().loadedScenes())
    for (platform::Transform* root : scene->roots())
      if (platform::Object* found = FindActiveInScene(root->gameObject(), ref)) return found;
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
        if (candidate && std::type_index(typeid(*candidate)) == ref.declared) {
          ref.set(to, candidate);
          return;
        }
      }
      return;  // no match: the field keeps its value
    }
    if (field.Has<Get>()) ref.set(to, FindOnObject(to.gameObject(), ref));
    else if (field.Has<GetChild>()) ref.set(to, FindInChildren(to.gameObject(), ref));
    else if (field.Has<Find>()) ref.set(to, FindAnywhere(ref));
  });
}

}  // namespace framework::di
