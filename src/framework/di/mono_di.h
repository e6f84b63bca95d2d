// The injection container of one scene. It sits on the scene's system object
// with the scene's services. On its first use in a scene it lists, in this
// order, every behaviour on the system object and its active descendants,
// the scene's SingleMono singletons and one new SignalBus; injected
// behaviours are filled from that list when they are created, and started
// together when the container starts, before its first frame.
#pragma once

#include <memory>
#include <vector>

#include "framework/di/general_installer.h"
#include "framework/di/injected_mono.h"
#include "framework/signals/signal_bus.h"
#include "platform/core/component.h"

namespace framework::di {

class MonoDI : public platform::Behaviour {
 public:
  /// The container in use; picks up (and initialises) the first active
  /// container of the loaded scenes when the previous one is gone. Returns
  /// nullptr in a scene without a container.
  static MonoDI* Instance();

  /// Fills `injectedMono`'s points and queues it for the start passes, or
  /// starts it at once when the container has started (or is starting).
  void FixDependencies(InjectedMono& injectedMono);

  /// The start passes.
  void Start() override;

  const std::vector<platform::Ref<platform::Object>>& toInject() const { return _toInject; }
  bool wasStart() const { return _wasStart; }

 private:
  void Init();

  static platform::Ref<MonoDI> _instance;
  std::vector<platform::Ref<platform::Object>> _toInject;
  GeneralInstaller _generalInstaller;
  std::vector<platform::Ref<InjectedMono>> _injectOnStart;
  bool _wasStart = false;
  bool _starting = false;
  std::unique_ptr<signals::SignalBus> _bus;
};

}  // namespace framework::di
