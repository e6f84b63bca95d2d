/*
 * Turns calls about level progress into events of one of two SDKs. AnalyticsHandler gets its
 * provider in Awake, where a build macro picks the class, and forwards calls to it; while there is
 * no provider, calls are dropped without an error. Both providers take the same calls but shape
 * them differently: one sends a progression status with a padded level string, the other an event
 * name with the level as a number.
 */
#include "framework/services/analytics.h"

#include <cstdio>

#include "platform/sdk/sdk.h"

namespace framework::services {

using platform::sdk::AnalyticsService;
using platform::sdk::SocialNetwork;

std::string LevelString(int n) {
  char buffer[16];
  // Pads but never cuts: 7 gives "0007" and 12345 stays "12345". Sixteen bytes hold any 32-bit int
  // with its sign and terminator.
  std::snprintf(buffer, sizeof buffer, "%04d", n);
  return buffer;
}

GameAnalyticsProvider::GameAnalyticsProvider() { AnalyticsService::Initialize(); }
void GameAnalyticsProvider::CustomEvent(const std::string& id) { AnalyticsService::AddDesignEvent(id); }
void GameAnalyticsProvider::LevelStart(int index) {
  AnalyticsService::AddProgressionEvent(AnalyticsService::ProgressionStatus::Start, LevelString(index));
}
void GameAnalyticsProvider::LevelFinish(int index) {
  AnalyticsService::AddProgressionEvent(AnalyticsService::ProgressionStatus::Complete, LevelString(index));
}
void GameAnalyticsProvider::FailLevel(int level) {
  AnalyticsService::AddProgressionEvent(AnalyticsService::ProgressionStatus::Fail, LevelString(level));
}
// A restart counts as a failed attempt.
void GameAnalyticsProvider::Restart(int level) { FailLevel(level); }

KestrelStudioProviderV2::KestrelStudioProviderV2() {
  if (!SocialNetwork::IsInitialized()) SocialNetwork::Init();
}
void KestrelStudioProviderV2::CustomEvent(const std::string& id) {
  // Name and value are the same for each custom event; only the "param" entry tells them apart.
  SocialNetwork::LogAppEvent("fb_mobile_spent_credits", 1.0f, {{"param", id}});
}
void KestrelStudioProviderV2::LevelStart(int index) { LogLevelImp("level_start", index); }
void KestrelStudioProviderV2::LevelFinish(int index) { LogLevelImp("level_finish", index); }
void KestrelStudioProviderV2::FailLevel(int level) { LogLevelImp("level_fail", level); }
void KestrelStudioProviderV2::Restart(int level) { LogLevelImp("level_restart", level); }
void KestrelStudioProviderV2::LogLevelImp(const std::string& type, int level) {
  SocialNetwork::LogAppEvent(type, float(level), {{"level", level}});
}

// Replaces a provider set earlier, so SetProvider has to come after Awake to last.
void AnalyticsHandler::Awake() {
  _wasSentFail = false;
#if POSEGAME_ANALYTICS_PROVIDER_SOCIAL
  _provider = std::make_unique<KestrelStudioProviderV2>();
#else
  _provider = std::make_unique<GameAnalyticsProvider>();
#endif
}

void AnalyticsHandler::LevelStart(int index) {
  if (_provider) _provider->LevelStart(index);
  _wasSentFail = false;
}

void AnalyticsHandler::LevelFinish(int index) {
  if (_provider) _provider->LevelFinish(index);
  _wasSentFail = false;
}

void AnalyticsHandler::LevelFail(int index) {
  // The index is not compared: after LevelFail(3), LevelFail(4) is dropped too until the flag is
  // cleared.
  if (_wasSentFail) return;
  _wasSentFail = true;
  if (_provider) _provider->FailLevel(index);
}

void AnalyticsHandler::Restart(int index) {
  if (_provider) _provider->Restart(index);
  _wasSentFail = false;
}

void AnalyticsHandler::CustomEvent(const std::string& id) {
  if (_provider) _provider->CustomEvent(id);
}

void RegisterComponents() {
  auto& r = platform::TypeRegistry::Instance();
  if (!r.Find<AnalyticsHandler>()) r.Register<AnalyticsHandler>("AnalyticsHandler");
}

}  // namespace framework::services
