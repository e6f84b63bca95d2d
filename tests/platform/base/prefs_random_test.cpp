// Preferences store durability and corruption handling; random range rules.
#include <gtest/gtest.h>

#include <fstream>

#include "common/harness.h"
#include "platform/base/prefs.h"
#include "platform/base/random.h"

using testing_support::TempDir;

// Runs Prefs against files in a fresh temporary folder: good ones, malformed ones, a folder in the
// file's place and a lock that cannot be taken. What was really saved is checked by opening a
// second Prefs on the same path or by looking at the files left behind, and LogCapture counts the
// messages. Several tests close a Prefs in an inner scope, because its destructor makes a last
// attempt to save. The final test covers the bounds and seeding of Random.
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
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);  // the file and its lock
}

TEST(Prefs, CorruptFileGivesDefaultsOneWarningAndIsKept) {
  // Text that is not JSON, an array where an object belongs, a value of the wrong type, a number
  // too large for an int, and an empty file.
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
    // Read by a second Prefs while the first is still open, so SetInt itself must have written the
    // file.
    EXPECT_EQ(platform::Prefs(dir / "prefs.json").GetInt("A"), 1);
  }
}

TEST(Prefs, AFileThatCannotBeReadIsLeftAloneAndNeverWrittenOver) {
  TempDir dir;
  std::filesystem::create_directory(dir / "prefs.json");  // a folder where the file should be
  // Outlives the inner scope, so the error logged while prefs is destroyed is counted too.
  platform::LogCapture log;
  {
    platform::Prefs prefs(dir / "prefs.json");
    EXPECT_TRUE(prefs.readOnly());
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("is a folder"));
    prefs.SetInt("CurrentScene", 4);
    EXPECT_EQ(prefs.GetInt("CurrentScene", 1), 4);  // the run goes on with it
    EXPECT_TRUE(prefs.pending());
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir / "prefs.json"));
  EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.corrupt"));
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);  // at exit: the change was not saved
}

TEST(Prefs, MalformedFilesAreSetAsideUnderNamesThatNeverReplaceAnEarlierOne) {
  TempDir dir;
  for (const char* text : {"{first", "{second", "{third"}) {
    // Each pass overwrites the valid file saved by the pass before, so each Prefs finds new damage
    // and needs a free name to set it aside.
    std::ofstream(dir / "prefs.json") << text;
    platform::Prefs prefs(dir / "prefs.json");
    prefs.SetInt("A", 1);
  }
  auto content = [&](const char* name) {
    std::ifstream in(dir / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(content("prefs.json.corrupt"), "{first");
  EXPECT_EQ(content("prefs.json.corrupt.1"), "{second");
  EXPECT_EQ(content("prefs.json.corrupt.2"), "{third");
}

TEST(Prefs, ValuesOutsideThirtyTwoBitsAreRefusedAndTheOthersKept) {
  TempDir dir;
  // The first number is the largest of 64 unsigned bits, and the second is one below the smallest
  // 32-bit int.
  std::ofstream(dir / "prefs.json") << R"({"Huge": 18446744073709551615, "Low": -2147483649, "CurrentScene": 7})";
  platform::LogCapture log;
  platform::Prefs prefs(dir / "prefs.json");
  EXPECT_FALSE(prefs.HasKey("Huge"));
  EXPECT_FALSE(prefs.HasKey("Low"));
  EXPECT_EQ(prefs.GetInt("CurrentScene", 1), 7);
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
  EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json.corrupt"));
}

TEST(Prefs, AFailedWriteIsReportedOnceAndRetriedOnTheNextChangeAndAtExit) {
  TempDir dir;
  const auto lock = dir / "prefs.json.lock";
  platform::LogCapture log;
  {
    platform::Prefs prefs(dir / "prefs.json");
    std::filesystem::create_directory(lock);  // no write can take the lock
    prefs.SetInt("CurrentScene", 2);
    prefs.SetInt("PlayerMoney", 10);
    EXPECT_TRUE(prefs.pending());
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
    std::filesystem::remove(lock);
    prefs.SetInt("PlayerMoney", 11);  // the next change writes everything
    EXPECT_FALSE(prefs.pending());
    EXPECT_TRUE(log.Contains("after an earlier failure"));

    // The successful write leaves its lock file behind, and a folder cannot be created while a
    // file has that name.
    std::filesystem::remove(lock);
    std::filesystem::create_directory(lock);
    prefs.SetInt("CurrentScene", 3);
    // The change to 3 has failed by now. With the folder gone, the destructor can save it.
    std::filesystem::remove(lock);
  }  // written at exit
  platform::Prefs again(dir / "prefs.json");
  EXPECT_EQ(again.GetInt("CurrentScene"), 3);
  EXPECT_EQ(again.GetInt("PlayerMoney"), 11);
}

TEST(Random, IntegerRangeExcludesUpperBoundRealRangeIncludesIt) {
  platform::Random random(42);
  // With three possible values, 2000 draws practically cannot miss either end.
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
  // With equal bounds the range is empty, and the bound itself is returned.
  EXPECT_EQ(random.Range(5, 5), 5);
  platform::Random a(7), b(7);
  EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
}
