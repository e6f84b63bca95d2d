// The command line of posegame: values in both GNU spellings, help and
// version on standard output, and each bad argument named on standard error
// with exit status 2.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include "platform/cli/command_line.h"

namespace {

using platform::LogLevel;

// Each test hands app::ParseCommandLine a plain vector of arguments and judges the CommandLine it
// returns, so no process is started and no stream is captured. The outcome half says whether to
// run, the exit code and the text meant for each stream; the options half holds the parsed values.
// One test covers refusals, two cover accepted values and the choice of log level, and the last
// covers requests that print and stop. The tests share no state, so their order does not matter.
TEST(CommandLine, BadArgumentsAreNamedAndExitWithStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    // Searched for anywhere in the error text, so a row may quote just the part that matters to
    // it, such as "got 'nan'".
    const char* expected;
  } cases[] = {
      {{"--frames"}, "--frames: 1 required N missing"},
      {{"--frames", "-3"}, "--frames: needs a positive whole number, got '-3'"},
      {{"--frames=0"}, "--frames: needs a positive whole number, got '0'"},
      {{"--frames", "12abc"}, "got '12abc'"},
      {{"--levels", "1000001"}, "--levels: needs a whole number from 1 to 1000000"},
      {{"--fixed-dt", "abc"}, "--fixed-dt: needs seconds from 0.001 to 0.1, got 'abc'"},
      {{"--fixed-dt=0"}, "from 0.001 to 0.1, got '0'"},
      {{"--fixed-dt", "1e-30"}, "got '1e-30'"},
      {{"--fixed-dt", "0.5"}, "got '0.5'"},
      {{"--fixed-dt", "nan"}, "got 'nan'"},
      {{"--fixed-dt", "inf"}, "got 'inf'"},
      {{"--seed", "1.5"}, "--seed: needs a whole number"},
      {{"--seed", "-1"}, "--seed: needs a whole number"},
      {{"--bogus"}, "--bogus"},
      {{"stray"}, "stray"},
      {{"--data-dir"}, "--data-dir"},
      {{"--data-dir="}, "--data-dir"},
      {{"--data-dir", ""}, "--data-dir: needs a value that is not empty"},
      {{"--scene-list="}, "--scene-list"},
      {{"--log-level", "loud"}, "--log-level: needs one of error, warning, info, debug; got 'loud'"},
  };
  for (const auto& c : cases) {
    const app::CommandLine line = app::ParseCommandLine(c.args);
    EXPECT_FALSE(line.outcome.run) << testing::PrintToString(c.args);
    EXPECT_EQ(line.outcome.exitCode, 2) << testing::PrintToString(c.args);
    EXPECT_EQ(line.outcome.out, "");
    // rfind from position 0 can match nowhere but at the start, which makes this a prefix test: 0
    // on a match, npos otherwise.
    EXPECT_EQ(line.outcome.err.rfind("posegame: ", 0), 0u) << line.outcome.err;
    EXPECT_NE(line.outcome.err.find(c.expected), std::string::npos) << line.outcome.err;
    EXPECT_NE(line.outcome.err.find("Try 'posegame --help'"), std::string::npos);
  }
}

TEST(CommandLine, ValuesFollowTheOptionOrItsEqualsSign) {
  const app::CommandLine line =
      app::ParseCommandLine({"--headless", "--frames", "30", "--fixed-dt=0.0166667", "--seed", "7",
                             "--data-dir=/tmp/a b", "--levels=2", "--scene-list", "list.json", "--frames=40"});
  // An ASSERT, because the options dereferenced below may hold nothing if the line was refused.
  ASSERT_TRUE(line.outcome.run) << line.outcome.err;
  EXPECT_TRUE(line.options.headless);
  EXPECT_FALSE(line.options.autoplay);
  EXPECT_EQ(*line.options.frames, 40);  // the last of a repeated option counts
  EXPECT_FLOAT_EQ(*line.options.fixedDt, 0.0166667f);
  EXPECT_EQ(*line.options.seed, 7u);
  EXPECT_EQ(*line.options.levels, 2);
  EXPECT_EQ(line.options.dataDir, "/tmp/a b");
  EXPECT_EQ(line.options.sceneList, "list.json");
  EXPECT_TRUE(line.options.screenshotDir.empty());

  const app::CommandLine none = app::ParseCommandLine({});
  ASSERT_TRUE(none.outcome.run);
  // Asks whether each option holds a value at all, not whether that value is nonzero: without
  // arguments all four must stay empty.
  EXPECT_FALSE(none.options.frames || none.options.levels || none.options.fixedDt || none.options.seed);
}

// Three options write one setting and the later one overwrites the earlier. For -v, --log-level
// info, -q the level goes Debug, Info, Error, so Error is expected.
TEST(CommandLine, TheLogLevelIsTheLastOfLogLevelQuietAndVerbose) {
  const std::pair<std::vector<std::string>, LogLevel> cases[] = {
      {{}, LogLevel::Info},
      {{"-q"}, LogLevel::Error},
      {{"--quiet"}, LogLevel::Error},
      {{"-v"}, LogLevel::Debug},
      {{"--log-level", "warning"}, LogLevel::Warning},
      {{"--log-level=error"}, LogLevel::Error},
      {{"-q", "-v"}, LogLevel::Debug},
      {{"-v", "--log-level", "info", "-q"}, LogLevel::Error},
      {{"-q", "--log-level=debug"}, LogLevel::Debug},
  };
  for (const auto& [args, level] : cases) {
    const app::CommandLine line = app::ParseCommandLine(args);
    ASSERT_TRUE(line.outcome.run) << line.outcome.err;
    EXPECT_EQ(line.options.logLevel, level) << testing::PrintToString(args);
  }
}

TEST(CommandLine, HelpAndVersionGoToStandardOutputAndExitWithZero) {
  for (const char* flag : {"-h", "--help"}) {
    // A valid option stands before the flag to show that help still wins over running the game.
    const app::CommandLine line = app::ParseCommandLine({"--headless", flag});
    EXPECT_FALSE(line.outcome.run);
    EXPECT_EQ(line.outcome.exitCode, 0);
    EXPECT_EQ(line.outcome.err, "");
    EXPECT_EQ(line.outcome.out, app::UsageText());
    EXPECT_EQ(line.outcome.out.rfind("Usage: posegame [OPTIONS]\n", 0), 0u) << line.outcome.out;
    for (const char* option : {"--screenshot-dir DIR", "--log-level LEVEL", "-q,--quiet", "POSEGAME_ASSETS"})
      EXPECT_NE(line.outcome.out.find(option), std::string::npos) << option;
  }
  const app::CommandLine version = app::ParseCommandLine({"--version"});
  EXPECT_FALSE(version.outcome.run);
  EXPECT_EQ(version.outcome.exitCode, 0);
  // Built from Version() so that a new version number needs no change here.
  EXPECT_EQ(version.outcome.out, std::string("posegame ") + platform::cli::Version() + "\n");
}

}  // namespace
