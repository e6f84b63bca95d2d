// The save tool: set and delete through the store, dump as JSON, and bad
// arguments or foreign files handled without harm.
#include "framework/save/save_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "common/temp_dir.h"
#include "platform/base/log.h"

namespace framework::save {
namespace {

using testing_support::TempDir;

using Json = nlohmann::json;

// Runs the save tool inside the test process and checks its exit code, its two output streams and
// the file it leaves. Run replaces out and err on every call, so a test must check them before the
// next Run or Dump, which itself runs the tool. The tests expect 0 for success, 2 for bad
// arguments and 1 for a file that cannot be used. Each test has its own folder, in which the save
// file does not exist until something creates it.
class SaveTool : public testing::Test {
 protected:
  TempDir dir;
  // Built from dir, so dir has to be declared before it.
  std::string file = dir.File("save.bin");
  std::string out, err;

  int Run(std::vector<std::string> args) {
    std::ostringstream o, e;
    int code = RunSaveTool(args, o, e);
    out = o.str();
    err = e.str();
    return code;
  }
  Json Dump() {
    // An EXPECT is used because gtest's ASSERT macros only work in functions that return void.
    EXPECT_EQ(Run({"dump", file}), 0) << err;
    return Json::parse(out);
  }
};

TEST_F(SaveTool, SetValuesShowUpInTheDump) {
  ASSERT_EQ(Run({"set", file, "int", "3", "-42"}), 0) << err;
  ASSERT_EQ(Run({"set", file, "string", "1", "Grüße, 世界"}), 0) << err;
  ASSERT_EQ(Run({"set", file, "double", "65535", "2.5e-3"}), 0) << err;
  ASSERT_EQ(Run({"set", file, "int", "9", "7"}), 0) << err;
  // All four values together fit into the smallest padded size.
  EXPECT_EQ(std::filesystem::file_size(file), 256u);

  Json dump = Dump();
  // Comparing parsed JSON ignores spacing and key order, but the array order still counts: id 3
  // was set before id 9.
  EXPECT_EQ(dump["int"], Json::parse(R"([{"id":3,"value":-42},{"id":9,"value":7}])"));
  EXPECT_EQ(dump["string"][0]["id"], 1);
  EXPECT_EQ(dump["string"][0]["value"], "Grüße, 世界");
  EXPECT_EQ(dump["double"][0]["value"], 2.5e-3);
  EXPECT_EQ(dump["uint"], Json::array());

  ASSERT_EQ(Run({"delete", file, "int", "3"}), 0) << err;
  EXPECT_EQ(Dump()["int"], Json::parse(R"([{"id":9,"value":7}])"));
}

TEST_F(SaveTool, TheDumpListsTheSevenKindsInFileOrder) {
  // This is the largest 64-bit unsigned value; passing it through a double would round it.
  ASSERT_EQ(Run({"set", file, "ulong", "1", "18446744073709551615"}), 0);
  ASSERT_EQ(Run({"set", file, "float", "2", "0.1"}), 0);
  ASSERT_EQ(Run({"set", file, "float", "3", "nan"}), 0);
  Json dump = Dump();
  // Json sorts its keys by name, so the text that Dump left in out is parsed again with a type
  // that keeps the order.
  nlohmann::ordered_json ordered = nlohmann::ordered_json::parse(out);
  std::vector<std::string> keys;
  for (const auto& item : ordered.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"int", "uint", "long", "ulong", "float", "double", "string"}));
  EXPECT_EQ(dump["ulong"][0]["value"].get<uint64_t>(), 18446744073709551615u);
  // The value was stored in single precision, so the dump shows 0.1f widened to double, not 0.1.
  EXPECT_EQ(dump["float"][0]["value"].get<double>(), double(0.1f));
  // JSON has no number for NaN, so it is dumped as a string.
  EXPECT_EQ(dump["float"][1]["value"], "nan");
}

TEST_F(SaveTool, BadArgumentsAreNamedAndChangeNothing) {
  // The numeric cases lie just past a limit: 65536 is one above the largest id and 2147483648 one
  // above the largest int. "12abc" shows that a valid start is not enough.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{}, "A subcommand is required"},
      {{"dump"}, "FILE is required"},
      {{"frob", file}, "unknown command 'frob'"},
      {{"set", file, "int", "1"}, "VALUE is required"},
      {{"set", file, "byte", "1", "2"}, "KIND: needs one of"},
      {{"set", file, "int", "65536", "1"}, "ID: needs a whole number from 0 to 65535, got '65536'"},
      {{"set", file, "int", "-1", "1"}, "ID: needs a whole number"},
      {{"set", file, "int", "1", "2147483648"}, "VALUE: '2147483648' is not a value of kind int"},
      {{"set", file, "int", "1", "12abc"}, "VALUE: '12abc'"},
      {{"set", file, "uint", "1", "-1"}, "VALUE: '-1' is not a value of kind uint"},
      {{"set", file, "double", "1", ""}, "VALUE: '' is not a value of kind double"},
      {{"delete", file, "int"}, "ID is required"},
      {{"delete", file, "string", "x"}, "ID: needs a whole number"},
      {{"dump", file, "extra"}, "extra"},
      {{"--log-level", "loud", "dump", file}, "--log-level: needs one of"},
  };
  for (const auto& [args, expected] : cases) {
    EXPECT_EQ(Run(args), 2) << testing::PrintToString(args);
    EXPECT_EQ(out, "");
    // Searching backwards from position 0 can only match at the start, so this is a prefix check.
    EXPECT_EQ(err.rfind("posegame-save: ", 0), 0u) << err;
    EXPECT_NE(err.find(expected), std::string::npos) << err;
    EXPECT_NE(err.find("Try 'posegame-save --help'"), std::string::npos);
  }
  // One check after the loop covers every case, because the file would remain if any of them had
  // created it.
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(SaveTool, HelpAndVersionGoToStandardOutputAndExitWithZero) {
  // Help takes precedence over missing arguments: "set --help" succeeds although the file, kind,
  // id and value are absent.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"-h"}, {"set", "--help"}, {"dump", file, "--help"}}) {
    EXPECT_EQ(Run(args), 0) << testing::PrintToString(args);
    EXPECT_EQ(err, "");
    EXPECT_EQ(out.rfind("Usage: posegame-save", 0), 0u) << out;
  }
  // This reads the output of the loop's last case, the help for dump, so that case has to stay
  // last.
  EXPECT_NE(out.find("dump [OPTIONS] FILE"), std::string::npos) << out;
  EXPECT_EQ(Run({"--version"}), 0);
  EXPECT_EQ(out, std::string("posegame-save ") + platform::cli::Version() + "\n");
}

TEST_F(SaveTool, OptionsMayComeBeforeOrAfterTheCommand) {
  EXPECT_EQ(Run({"-q", "set", file, "int", "1", "5"}), 0) << err;
  EXPECT_EQ(Run({"set", file, "int", "2", "6", "--log-level=error"}), 0) << err;
  // Everything after "--" is taken as a plain argument, which lets a value begin with a dash.
  EXPECT_EQ(Run({"set", file, "string", "3", "--", "-dash"}), 0) << err;
  // The line is only parsed, not run, so the chosen log level can be read directly.
  const auto line = ParseSaveToolCommandLine({"dump", file, "-v"});
  ASSERT_TRUE(line.outcome.run) << line.outcome.err;
  EXPECT_EQ(line.command.logLevel, platform::LogLevel::Debug);
  EXPECT_EQ(Dump()["string"][0]["value"], "-dash");
}

TEST_F(SaveTool, AFileThatIsNotASaveFileIsReadTolerantly) {
  std::ofstream(file, std::ios::binary) << "#!/bin/sh\necho this is not a save file\n";
  EXPECT_EQ(Run({"dump", file}), 0);
  Json dump = Json::parse(out);
  // All seven kinds are listed even when the file's bytes make no sense as a save.
  EXPECT_EQ(dump.size(), 7u);

  EXPECT_EQ(Run({"set", file, "int", "1", "1"}), 0) << err;  // rewritten as a save file
  Json ints = Dump()["int"];
  // The entry is searched for because foreign bytes decode to entries of their own: "#!" reads as
  // an int count of 0x2123, or 8483, and id 1 need not come first.
  auto first = std::find_if(ints.begin(), ints.end(), [](const Json& e) { return e["id"] == 1; });
  ASSERT_NE(first, ints.end());
  EXPECT_EQ((*first)["value"], 1);
}

TEST_F(SaveTool, MissingOrUnreadableFilesAreReportedNotCrashedOn) {
  // Captures the log for the whole test, keeping the expected errors out of the test output.
  platform::LogCapture log;  // the store logs the failed write too
  EXPECT_EQ(Run({"dump", file}), 1);
  EXPECT_NE(err.find("no file"), std::string::npos);
  EXPECT_EQ(Run({"set", dir.path().string(), "int", "1", "1"}), 1);
  // The parent folder is missing, and the tool reports this instead of creating it.
  EXPECT_EQ(Run({"set", dir.File("no-such-folder/save.bin"), "int", "1", "1"}), 1);
}

}  // namespace
}  // namespace framework::save
