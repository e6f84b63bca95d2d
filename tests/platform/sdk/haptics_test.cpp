// Haptics: requests go to the backend in place, and a replaced backend can
// be put back.
#include <gtest/gtest.h>

#include "platform/sdk/haptics.h"

using platform::sdk::Haptics;

TEST(HapticsTest, LightImpactsGoToTheBackendInPlace) {
  int first = 0, second = 0;
  Haptics::Backend original = Haptics::SetBackend([&] { ++first; });
  Haptics::LightImpact();
  Haptics::Backend replaced = Haptics::SetBackend([&] { ++second; });
  Haptics::LightImpact();
  Haptics::LightImpact();
  Haptics::SetBackend(std::move(replaced));
  Haptics::LightImpact();
  Haptics::SetBackend(std::move(original));
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 2);
}
