// The analytics facade: the one place through which level progress is
// reported. It holds one provider behind IAnalytics and adds the rule that a
// level failure is reported at most once until the next start, finish or
// restart.
#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"

namespace framework::services {

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  virtual void CustomEvent(const std::string& id) = 0;
  virtual void LevelStart(int index) = 0;
  virtual void LevelFinish(int index) = 0;
  virtual void FailLevel(int level) = 0;
  virtual void Restart(int level) = 0;
};

/// Reports to the analytics service as progression and design events.
class GameAnalyticsProvider : public IAnalytics {
 public:
  GameAnalyticsProvider();  // initialises the SDK
  void CustomEvent(const std::string& id) override;
  void LevelStart(int index) override;
  void LevelFinish(int index) override;
  void FailLevel(int level) override;
  void Restart(int level) override;
};

/// Reports the same calls as app events of the social network SDK.
class KestrelStudioProviderV2 : public IAnalytics {
 public:
  KestrelStudioProviderV2();  // initialises the SDK if it is not yet
  void CustomEvent(const std::string& id) override;
  void LevelStart(int index) override;
  void LevelFinish(int index) override;
  void FailLevel(int level) override;
  void Restart(int level) override;

 private:
  void LogLevelImp(const std::string& type, int level);
};

/// The level string of the progression events: at least four digits, zero-padded.
std::string LevelString(int n);

class AnalyticsHandler : public platform::Behaviour {
 public:
  /// Builds the provider chosen by the build (the analytics service unless
  /// configured otherwise).
  void Awake() override;

  void LevelStart(int index);
  void LevelFinish(int index);
  void LevelFail(int index);
  void Restart(int index);
  void CustomEvent(const std::string& id);

  /// Replaces the provider (tests, or a build that wires another service).
  void SetProvider(std::unique_ptr<IAnalytics> provider) { _provider = std::move(provider); }

  static void Reflect(platform::TypeBuilder<AnalyticsHandler>& t) {
    t.Base<platform::Behaviour>();
    t.Method("CustomEvent", &AnalyticsHandler::CustomEvent);
  }

 private:
  std::unique_ptr<IAnalytics> _provider;
  bool _wasSentFail = false;
};

void RegisterComponents();

}  // namespace framework::services
