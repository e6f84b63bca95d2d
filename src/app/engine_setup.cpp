#include "app/engine_setup.h"

#include "app/registration.h"

namespace app {

std::unique_ptr<platform::Engine> CreateEngine(platform::EngineOptions options) {
  RegisterAllComponents();
  auto engine = std::make_unique<platform::Engine>(std::move(options));
  InstallSystems(*engine);
  return engine;
}

void InstallSystems(platform::Engine& engine) {
  (void)engine;  // the systems are added here as their modules land
}

}  // namespace app
