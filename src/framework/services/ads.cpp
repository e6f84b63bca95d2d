#include "framework/services/ads.h"

#include "platform/core/game_object.h"

namespace framework::services {

void AdsSystem::Awake() {
  if (!_adsProvider) Init();
}

void AdsSystem::Init() { InstallProvider(std::make_unique<FakeAdsProvider>()); }

void AdsSystem::InstallProvider(std::unique_ptr<IAdsProvider> provider) {
  _adsProvider = std::move(provider);
  if (_adsProvider) _adsProvider->Init();
}

bool AdsSystem::IsAvailable() { return _adsProvider && _adsProvider->IsAvailable(); }

void AdsSystem::ShowAds(AdsCallback onFinish) {
  if (_current) StopRoutine(_current);
  _current = {};
  if (!gameObject().activeInHierarchy()) {
    // The engine refuses routines of inactive objects; answer for it.
    if (onFinish) onFinish(false);
    return;
  }
  _current = StartRoutine(ShowAdsRoutine(std::move(onFinish)));
}

platform::Routine AdsSystem::ShowAdsRoutine(AdsCallback onFinish) {
  if (IsAvailable()) {
    // The provider may answer later, when this routine is long gone: the
    // forwarder owns the caller's callback.
    _adsProvider->ShowAds([onFinish = std::move(onFinish)](bool watched) {
      if (onFinish) onFinish(watched);
    });
  } else if (onFinish) {
    onFinish(false);
  }
  co_return;
}

void RegisterAdsComponents() {
  auto& r = platform::TypeRegistry::Instance();
  if (!r.Find<AdsSystem>()) r.Register<AdsSystem>("AdsSystem");
}

}  // namespace framework::services
