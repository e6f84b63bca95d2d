// The ads facade: shows an advertisement and reports whether it was watched
// to the end. One provider behind IAdsProvider serves the whole process; the
// first facade that comes to life installs it through its Init, and later
// facades (in later scenes) reuse it. The built-in provider is an offline
// fake that has every ad available and watched at once; a real ad network
// comes with its own provider and a facade whose Init installs it.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/component.h"

namespace framework::services {

/// Called once with true when the ad was shown to the end, false otherwise.
using AdsCallback = std::function<void(bool)>;

class IAdsProvider {
 public:
  virtual ~IAdsProvider() = default;
  virtual void Init() = 0;
  virtual bool IsAvailable() = 0;
  virtual void ShowAds(AdsCallback onFinish) = 0;
};

/// Every ad is available and reported as watched inside ShowAds.
class FakeAdsProvider : public IAdsProvider {
 public:
  void Init() override {}
  bool IsAvailable() override { return true; }
  void ShowAds(AdsCallback onFinish) override { onFinish(true); }
};

class AdsSystem : public platform::Behaviour {
 public:
  /// Installs the process's provider when none is installed yet.
  void Awake() override;

  /// Installs a FakeAdsProvider; a facade of a real network overrides this.
  virtual void Init();
  bool IsAvailable();
  /// Stops the previous show routine, if any, and starts a new one. An
  /// empty `onFinish` is allowed. When the routine cannot run (the facade's
  /// object is inactive) `onFinish` gets false, so a caller never waits for
  /// an answer that would not come.
  void ShowAds(AdsCallback onFinish);
  /// Asks the provider when it has an ad, otherwise answers false at once;
  /// it ends in the frame it starts.
  platform::Routine ShowAdsRoutine(AdsCallback onFinish);

  /// The installed provider, or nullptr before the first facade.
  static IAdsProvider* Provider() { return _adsProvider.get(); }
  /// Forgets the provider, as a new process would (tests).
  static void ResetForTests() { _adsProvider.reset(); }

  static void Reflect(platform::TypeBuilder<AdsSystem>& t) { t.Base<platform::Behaviour>(); }

 protected:
  /// Stores the provider for the whole process and initialises it.
  static void InstallProvider(std::unique_ptr<IAdsProvider> provider);

 private:
  static inline std::unique_ptr<IAdsProvider> _adsProvider;
  platform::RoutineHandle _current;
};

/// Registers AdsSystem with the type registry (idempotent).
void RegisterAdsComponents();

}  // namespace framework::services
