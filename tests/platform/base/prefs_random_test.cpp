// Preferences store durability and corruption handling; random range rules.
#include <gtest/gtest.h>

#include <fstream>

#include "common/harness.h"
#include "platform/base/prefs.h"
#include "platform/base/random.h"

using testing_support::TempDir;

TEST(Prefs, ValuesSurviveAReopenAndDefaultsApplyToAbsentKeys) {
  TempDir dir;
  {
    platform::Prefs prefs(dir / "prefs.json");
    EXPECT_EQ(prefs.GetInt("CurrentScene", 1), 1);
    prefs.SetInt("CurrentScene", 3);
    prefs.SetInt("Negative", -7);
  }
  platform::Prefs again(dir / "prefs.json");
  EXPECT_EQ(again.GetInt("CurrentScene", 1), 3);
  EXPECT_EQ(again.GetInt("Negative"), -7);
  EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.tmp"));
}

TEST(Prefs, CorruptFileGivesDefaultsOneWarningAndIsKept) {
  const char* bad[] = {"{not json", "[1, 2]", R"({"A": "text"})", R"({"A": 99999999999})", ""};
  for (const char* text : bad) {
    TempDir dir;
    std::ofstream(dir / "prefs.json") << text;
    platform::LogCapture log;
    platform::Prefs prefs(dir / "prefs.json");
    EXPECT_EQ(prefs.GetInt("A", 5), 5) << text;
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1) << text;
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json.corrupt")) << text;
    prefs.SetInt("A", 1);
    EXPECT_EQ(platform::Prefs(dir / "prefs.json").GetInt("A"), 1);
  }
}

TEST(Random, IntegerRangeExcludesUpperBoundRealRangeIncludesIt) {
  platform::Random random(42);
  bool sawLow = false, sawHighMinusOne = false;
  for (int i = 0; i < 2000; ++i) {
    int v = random.Range(1, 4);
    ASSERT_GE(v, 1);
    ASSERT_LT(v, 4);
    sawLow |= v == 1;
    sawHighMinusOne |= v == 3;
    float f = random.Range(27.0f, 42.75f);
    ASSERT_GE(f, 27.0f);
    ASSERT_LE(f, 42.75f);
  }
  EXPECT_TRUE(sawLow && sawHighMinusOne);
  EXPECT_EQ(random.Range(5, 5), 5);
  platform::Random a(7), b(7);
  EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
}
