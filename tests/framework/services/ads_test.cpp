// The ads facade: the offline provider's synchronous answer, an unavailable
// provider, and the one provider per process decided by the first facade.
#include <gtest/gtest.h>

#include <optional>

#include "common/harness.h"
#include "framework/services/ads.h"

using namespace framework::services;
using testing_support::TestEngine;

namespace {

// Exercises the ads facade against three providers: the framework's own, one that answers at once
// and counts its calls, and one that keeps the callback until a test invokes it. The two custom
// facades choose their provider by installing it from Init, which runs when the fixture adds the
// component to a new scene and wakes the engine. The installed provider and the counters are
// static and outlive a scene, so the fixture resets them before each test.
struct CountingProvider : IAdsProvider {
  static inline int inits = 0, shows = 0;
  static inline bool available = true;
  void Init() override { ++inits; }
  bool IsAvailable() override { return available; }
  void ShowAds(AdsCallback onFinish) override {
    ++shows;
    onFinish(true);
  }
};

// A facade of another network; counts how often its Init runs.
struct CountingAds : AdsSystem {
  static inline int facadeInits = 0;
  void Init() override {
    ++facadeInits;
    InstallProvider(std::make_unique<CountingProvider>());
  }
  static void Reflect(platform::TypeBuilder<CountingAds>& t) { t.Base<AdsSystem>(); }
};

// Holds the callback and answers when the test says so, like a real network.
struct LaterProvider : IAdsProvider {
  // Holds one callback only: a second ShowAds overwrites it unless the test has moved the first
  // one out.
  AdsCallback pending;
  void Init() override {}
  bool IsAvailable() override { return true; }
  void ShowAds(AdsCallback onFinish) override { pending = std::move(onFinish); }
};
LaterProvider* g_later = nullptr;
struct LaterAds : AdsSystem {
  void Init() override {
    auto provider = std::make_unique<LaterProvider>();
    // The raw pointer is taken before the move, because the unique_ptr is null afterwards. It does
    // not own the provider.
    g_later = provider.get();
    InstallProvider(std::move(provider));
  }
  static void Reflect(platform::TypeBuilder<LaterAds>& t) { t.Base<AdsSystem>(); }
};

struct AdsTest : ::testing::Test {
  void SetUp() override {
    RegisterAdsComponents();
    auto& r = platform::TypeRegistry::Instance();
    // The type registry lives as long as the process, so types added by an earlier test are still
    // there and must not be registered again.
    if (!r.Find<CountingAds>()) {
      r.Register<CountingAds>("TestCountingAds");
      r.Register<LaterAds>("TestLaterAds");
    }
    AdsSystem::ResetForTests();
    CountingProvider::inits = CountingProvider::shows = CountingAds::facadeInits = 0;
    CountingProvider::available = true;
  }
  void TearDown() override { AdsSystem::ResetForTests(); }

  template <class T>
  T& Facade() {
    T& ads = t.NewScene("Ads").CreateObject("System").AddComponent<T>();
    t.Wake();
    return ads;
  }
  TestEngine t;
};

TEST_F(AdsTest, FakeProviderAnswersTrueBeforeShowAdsReturns) {
  AdsSystem& ads = Facade<AdsSystem>();
  ASSERT_NE(dynamic_cast<FakeAdsProvider*>(AdsSystem::Provider()), nullptr);
  EXPECT_TRUE(ads.IsAvailable());
  // Starts empty, so a callback that never ran can be told from one that answered false.
  std::optional<bool> result;
  ads.ShowAds([&](bool watched) { result = watched; });
  EXPECT_EQ(result, true);
  ads.ShowAds(nullptr);  // a missing callback is skipped
  // Stores the negated answer, so result has to change from true to false and proves that this
  // callback ran too.
  ads.ShowAds([&](bool watched) { result = !watched; });
  EXPECT_EQ(result, false);
  // No routine is left running, so the answer came from within the call itself.
  EXPECT_EQ(t.engine().runningRoutineCount(), 0u);
}

TEST_F(AdsTest, UnavailableProviderAnswersFalseWithoutBeingAskedToShow) {
  CountingProvider::available = false;
  CountingAds& ads = Facade<CountingAds>();
  std::optional<bool> result;
  ads.ShowAds([&](bool watched) { result = watched; });
  EXPECT_EQ(result, false);
  EXPECT_EQ(CountingProvider::shows, 0);
  // The missing callback must also be tolerated on the path that answers false.
  ads.ShowAds(nullptr);
  CountingProvider::available = true;
  ads.ShowAds([&](bool watched) { result = watched; });
  EXPECT_EQ(result, true);
  EXPECT_EQ(CountingProvider::shows, 1);
}

TEST_F(AdsTest, OnlyTheFirstFacadeOfTheProcessInstallsTheProvider) {
  Facade<CountingAds>();
  IAdsProvider* first = AdsSystem::Provider();
  t.Step();
  Facade<CountingAds>();  // the next scene's facade
  AdsSystem& plain = Facade<AdsSystem>();
  EXPECT_EQ(CountingAds::facadeInits, 1);
  EXPECT_EQ(CountingProvider::inits, 1);
  EXPECT_EQ(AdsSystem::Provider(), first);
  std::optional<bool> result;
  plain.ShowAds([&](bool watched) { result = watched; });
  EXPECT_EQ(CountingProvider::shows, 1);
  EXPECT_EQ(result, true);
}

TEST_F(AdsTest, ALateAnswerStillReachesTheCallerAfterTheNextShowAndTheFacadeAreGone) {
  LaterAds& ads = Facade<LaterAds>();
  std::vector<bool> results;
  ads.ShowAds([&](bool watched) { results.push_back(watched); });
  // Taken out now, because the next ShowAds replaces the provider's pending callback.
  AdsCallback first = std::move(g_later->pending);
  // Negated so the two answers differ: both callbacks receive true, yet the list must read true,
  // then false.
  ads.ShowAds([&](bool watched) { results.push_back(!watched); });
  t.engine().Destroy(ads.gameObject());
  t.Step();
  first(true);
  g_later->pending(true);
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
}

TEST_F(AdsTest, InactiveFacadeAnswersFalseInsteadOfNever) {
  AdsSystem& ads = Facade<AdsSystem>();
  ads.gameObject().SetActive(false);
  std::optional<bool> result;
  ads.ShowAds([&](bool watched) { result = watched; });
  EXPECT_EQ(result, false);
}

}  // namespace
