#include "framework/levels/first_scene.h"

#include "framework/levels/scene_progression.h"
#include "platform/core/engine.h"
#include "platform/sdk/sdk.h"

#ifndef POSEGAME_ATTRIBUTION_TOKEN
#define POSEGAME_ATTRIBUTION_TOKEN ""
#endif

namespace framework::levels {

std::string& BootSettings::AttributionToken() {
  static std::string token = POSEGAME_ATTRIBUTION_TOKEN;
  return token;
}

void FirstScene::Start() { StartRoutine(Boot()); }

platform::Routine FirstScene::Boot() {
  co_await platform::NextFrame{};
  KestrelV2();
  platform::Engine& engine = this->engine();
  engine.shadowQuality = platform::ShadowQuality::All;
  co_await platform::NextFrame{};
  engine.time().targetFrameRate = 60;
  if (_sceneProgression) _sceneProgression->LoadNextSceneFromFirstScene();
}

void FirstScene::KestrelV2() {
  using namespace platform::sdk;
  if (SocialNetwork::IsInitialized())
    SocialNetwork::ActivateApp();
  else
    SocialNetwork::Init();

  const std::string& token = BootSettings::AttributionToken();
  if (token.empty()) return;
  Attribution::Config config;
  config.appToken = token;
  config.environment = Attribution::Environment::Production;
  config.allowSuppressLogLevel = true;
  config.logLevel = Attribution::LogLevel::Info;
  config.sendInBackground = true;
  platform::GameObject& host = engine().activeScene()->CreateObject(Attribution::kHostObjectName);
  host.AddComponent<AttributionHost>();
  Attribution::Start(config);
}

}  // namespace framework::levels
