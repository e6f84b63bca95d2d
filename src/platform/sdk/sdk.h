// Stand-ins for the outside SDKs the game reports to: an analytics service,
// a social network and an attribution service. Each one writes what it would
// have sent as one JSON line to the engine's event log (events.jsonl), with
// "sdk" naming the service and "event" what happened.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/core/component.h"

namespace platform::sdk {

/// The analytics service: progression and design events.
class AnalyticsService {
 public:
  enum class ProgressionStatus { Start, Complete, Fail };
  static void Initialize();
  static void AddProgressionEvent(ProgressionStatus status, const std::string& progression01);
  static void AddDesignEvent(const std::string& eventId);
  /// Forgets the initialisation, as a new process would.
  static void ResetForTests();
};

/// The social network: initialisation, app activation and app events.
class SocialNetwork {
 public:
  static bool IsInitialized();
  static void Init();
  static void ActivateApp();
  using Params = std::map<std::string, std::variant<int, std::string>>;
  static void LogAppEvent(const std::string& name, float valueToSum, const Params& params);
  /// Forgets the initialisation (a new process, in tests).
  static void ResetForTests();
};

/// The attribution service.
class Attribution {
 public:
  enum class Environment { Sandbox, Production };
  enum class LogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };
  struct Config {
    std::string appToken;
    Environment environment = Environment::Sandbox;
    bool allowSuppressLogLevel = false;
    LogLevel logLevel = LogLevel::Info;
    bool sendInBackground = false;
  };
  /// Name of the object that hosts the SDK's component.
  static constexpr const char* kHostObjectName = "Attribution";
  static void Start(const Config& config);
};

/// The attribution SDK's host component; it keeps its object across scene
/// changes on its own.
class AttributionHost : public Behaviour {
 public:
  void Awake() override;
};

void RegisterComponents();

}  // namespace platform::sdk
