// The analytics facade's fail-once rule and what each provider sends.
#include <gtest/gtest.h>

#include "common/events.h"
#include "common/harness.h"
#include "framework/services/analytics.h"
#include "platform/sdk/sdk.h"

using namespace framework::services;

namespace {

// Checks what the analytics handler and two concrete providers send, by reading the events back
// from the test engine's data directory. One test goes through the handler woken by the fixture;
// the others call a provider directly, so the handler's fail-once rule does not apply there.
struct AnalyticsTest : ::testing::Test {
  void SetUp() override {
    handler = &t.NewScene().CreateObject("System").AddComponent<AnalyticsHandler>();
    t.Wake();
  }
  testing_support::TestEngine t;
  AnalyticsHandler* handler = nullptr;
};

TEST_F(AnalyticsTest, FailIsReportedOnceUntilTheNextStartFinishOrRestart) {
  handler->LevelFail(1);
  handler->LevelFail(1);
  handler->CustomEvent("shop");
  handler->LevelFail(1);
  handler->Restart(1);
  handler->LevelFail(1);
  handler->LevelFinish(2);
  handler->LevelFail(2);
  // The second and third fails of level 1 are dropped, and the custom event between them does not
  // lift the block. Restart sends a Fail of its own and lets the next one through, which makes
  // three; finishing level 2 lifts the block again.
  EXPECT_EQ(testing_support::ProgressionReports(t.dataDir()),
            (std::vector<std::string>{"Fail 0001", "Fail 0001", "Fail 0001", "Complete 0002", "Fail 0002"}));
}

TEST_F(AnalyticsTest, AnalyticsServiceReportsRestartAsFailAndPadsLevels) {
  GameAnalyticsProvider provider;
  provider.Restart(5);
  provider.FailLevel(5);
  provider.LevelStart(0);
  provider.LevelFinish(10000);
  provider.CustomEvent("abc");
  // Levels are padded to at least four digits and never cut: 5 gives 0005, 10000 stays whole.
  EXPECT_EQ(testing_support::ProgressionReports(t.dataDir()),
            (std::vector<std::string>{"Fail 0005", "Fail 0005", "Start 0000", "Complete 10000"}));
  auto events = testing_support::ReadEvents(t.dataDir());
  EXPECT_EQ(events.back()["event"], "design");
  EXPECT_EQ(events.back()["id"], "abc");
  EXPECT_EQ(LevelString(7), "0007");
  EXPECT_EQ(LevelString(123), "0123");
}

TEST_F(AnalyticsTest, SocialNetworkProviderSendsAppEvents) {
  platform::sdk::SocialNetwork::ResetForTests();
  KestrelStudioProviderV2 provider;
  provider.LevelStart(3);
  provider.CustomEvent("abc");
  auto events = testing_support::ReadEvents(t.dataDir());
  ASSERT_GE(events.size(), 3u);
  // Counted from the end, so events written earlier do not shift the positions.
  EXPECT_EQ(events[events.size() - 3]["event"], "init");  // initialised because it was not yet
  auto start = events[events.size() - 2];
  EXPECT_EQ(start["name"], "level_start");
  EXPECT_EQ(start["value"], 3.0);
  EXPECT_EQ(start["params"]["level"], 3);
  auto credits = events.back();
  EXPECT_EQ(credits["name"], "fb_mobile_spent_credits");
  EXPECT_EQ(credits["value"], 1.0);
  EXPECT_EQ(credits["params"]["param"], "abc");
}

}  // namespace
