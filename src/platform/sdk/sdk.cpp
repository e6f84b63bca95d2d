#include "platform/sdk/sdk.h"

#include "platform/core/engine.h"

namespace platform::sdk {
namespace {

// The real services initialise once per process and pass over a repeated
// call, so a stand-in records `init` once too.
bool g_analyticsInitialized = false;
bool g_socialInitialized = false;

void Emit(const nlohmann::ordered_json& event) { Engine::Current().events().Append(event); }

const char* StatusName(AnalyticsService::ProgressionStatus s) {
  switch (s) {
    case AnalyticsService::ProgressionStatus::Start:
      return "Start";
    case AnalyticsService::ProgressionStatus::Complete:
      return "Complete";
    case AnalyticsService::ProgressionStatus::Fail:
      return "Fail";
  }
  return "?";
}

// The table follows the order of the LogLevel enumerators, so the two must change together: Info
// is 2 and gives "info".
const char* LevelName(Attribution::LogLevel level) {
  static const char* names[] = {"verbose", "debug", "info", "warn", "error", "assert", "suppress"};
  return names[int(level)];
}

}  // namespace

void AnalyticsService::Initialize() {
  if (g_analyticsInitialized) return;
  g_analyticsInitialized = true;
  Emit({{"sdk", "analytics"}, {"event", "init"}});
}

void AnalyticsService::ResetForTests() { g_analyticsInitialized = false; }

void AnalyticsService::AddProgressionEvent(ProgressionStatus status, const std::string& progression01) {
  Emit({{"sdk", "analytics"}, {"event", "progression"}, {"status", StatusName(status)}, {"level", progression01}});
}

void AnalyticsService::AddDesignEvent(const std::string& eventId) {
  Emit({{"sdk", "analytics"}, {"event", "design"}, {"id", eventId}});
}

bool SocialNetwork::IsInitialized() { return g_socialInitialized; }

void SocialNetwork::Init() {
  if (g_socialInitialized) return;
  g_socialInitialized = true;
  Emit({{"sdk", "social"}, {"event", "init"}});
}

void SocialNetwork::ActivateApp() { Emit({{"sdk", "social"}, {"event", "activate"}}); }

void SocialNetwork::LogAppEvent(const std::string& name, float valueToSum, const Params& params) {
  // Starts as an explicit object, because a default-constructed json value would log empty params
  // as null instead of {}.
  nlohmann::ordered_json p = nlohmann::ordered_json::object();
  // The visit unpacks each variant, so an int is logged as a number and a string as a string; the
  // map yields its keys in sorted order.
  for (const auto& param : params) std::visit([&](const auto& v) { p[param.first] = v; }, param.second);
  Emit({{"sdk", "social"}, {"event", "app_event"}, {"name", name}, {"value", valueToSum}, {"params", p}});
}

void SocialNetwork::ResetForTests() { g_socialInitialized = false; }

void Attribution::Start(const Config& config) {
  // The token identifies the app to the service and is kept out of the log.
  Emit({{"sdk", "attribution"},
        {"event", "start"},
        {"environment", config.environment == Environment::Production ? "production" : "sandbox"},
        {"log_level", LevelName(config.logLevel)},
        {"allow_suppress_log_level", config.allowSuppressLogLevel},
        {"send_in_background", config.sendInBackground},
        {"token_set", !config.appToken.empty()}});
}

void AttributionHost::Awake() {
  GameObject& object = gameObject();
  // Only a root object is made persistent here; a host placed under a parent stays with that
  // parent.
  if (!object.transform().parent()) object.scene().engine().DontDestroyOnLoad(object);
}

void RegisterComponents() {
  auto& r = TypeRegistry::Instance();
  if (!r.Find<AttributionHost>()) r.Register<AttributionHost>("AttributionHost").SetBase(r.Find<Behaviour>());
}

}  // namespace platform::sdk
