/*
 * Registers the component types, then creates the engine, installs the platform systems on it and
 * adds the level check before handing it over.
 */
#include "app/engine_setup.h"

#include "app/registration.h"
#include "game/level_check.h"
#include "platform/setup/setup.h"

namespace app {

std::unique_ptr<platform::Engine> CreateEngine(platform::EngineOptions options) {
  RegisterAllComponents();
  auto engine = std::make_unique<platform::Engine>(std::move(options));
  platform::setup::InstallSystems(*engine);
  engine->AddSceneCheck(&game::CheckLevel);
  return engine;
}

}  // namespace app
