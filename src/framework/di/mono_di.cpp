#include "framework/di/mono_di.h"

#include "framework/di/object_utils.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"

namespace framework::di {

platform::Ref<MonoDI> MonoDI::_instance;

MonoDI* MonoDI::Instance() {
  if (MonoDI* current = _instance.Get()) return current;
  for (platform::Scene* scene : platform::Engine::Current().loadedScenes())
    for (MonoDI* di : scene->FindObjectsOfType<MonoDI>())
      if (di->gameObject().activeInHierarchy()) {
        _instance = di;
        di->Init();
        return di;
      }
  return nullptr;
}

namespace {
void CollectBehaviours(const platform::GameObject& object, std::vector<platform::Ref<platform::Object>>& out,
                       bool& singleMonoFound) {
  for (auto& c : object.components())
    if (platform::Behaviour* b = c->AsBehaviour()) {
      out.emplace_back(b);
      singleMonoFound = singleMonoFound || c->Type().Is(*c, platform::QueryOf<SingleMono>());
    }
  for (platform::Transform* child : object.transform().children())
    if (child->gameObject().activeInHierarchy()) CollectBehaviours(child->gameObject(), out, singleMonoFound);
}
}  // namespace

void MonoDI::Init() {
  bool singleMonoOnSystemObject = false;
  CollectBehaviours(gameObject(), _toInject, singleMonoOnSystemObject);
  if (singleMonoOnSystemObject)
    platform::Log::Error("a SingleMono must not be placed on the system object ('" + gameObject().Path() +
                         "'); put a plain behaviour there instead");
  for (SingleMono* single : ObjectUtils::Find<SingleMono>()) _toInject.emplace_back(single);
  _bus = std::make_unique<signals::SignalBus>();
  _toInject.emplace_back(_bus.get());
}

void MonoDI::FixDependencies(InjectedMono& injectedMono) {
  _generalInstaller.Inject(injectedMono, _toInject);
  if (!_wasStart && !_starting) {
    _injectOnStart.emplace_back(&injectedMono);
    return;
  }
  // Registrants that arrive while the passes run are started at once, so the
  // passes never walk a list that grows under them.
  platform::InvokeGuarded("OnSyncStart", injectedMono, [&] { injectedMono.OnSyncStart(); });
  platform::InvokeGuarded("OnSyncAfterStart", injectedMono, [&] { injectedMono.OnSyncStartInternal(); });
}

void MonoDI::Start() {
  _starting = true;
  std::vector<platform::Ref<InjectedMono>> queue = std::move(_injectOnStart);
  _injectOnStart.clear();
  for (auto& entry : queue)
    if (InjectedMono* b = entry.Get()) platform::InvokeGuarded("OnSyncStart", *b, [&] { b->OnSyncStart(); });
  for (auto& entry : queue)
    if (InjectedMono* b = entry.Get())
      platform::InvokeGuarded("OnSyncAfterStart", *b, [&] { b->OnSyncStartInternal(); });
  _wasStart = true;
  _starting = false;
}

}  // namespace framework::di
