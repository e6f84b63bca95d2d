// The event log checks every write and says once that events are lost.
#include "platform/base/event_log.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/harness.h"

namespace {

// Writes events through an EventLog to a real file and to two paths that cannot take them, then
// checks the file's text, the lost() count and the captured warnings.
TEST(EventLog, WritesOneLinePerEvent) {
  testing_support::TempDir dir;
  {
    platform::EventLog log(dir / "events.jsonl");
    log.Append({{"sdk", "social"}, {"event", "init"}});
    log.Append({{"sdk", "social"}, {"event", "activate"}});
    EXPECT_EQ(log.lost(), 0u);
  }
  std::ifstream in(dir / "events.jsonl");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "{\"sdk\":\"social\",\"event\":\"init\"}\n{\"sdk\":\"social\",\"event\":\"activate\"}\n");
}

TEST(EventLog, EventsThatCannotBeWrittenAreCountedWithOneWarning) {
  testing_support::TempDir dir;
  // Opening /dev/full succeeds and the failure comes when data is written out, while the path in a
  // folder that does not exist already fails on opening. Both must end in the same count.
  const struct {
    const char* what;
    std::filesystem::path file;
  } cases[] = {{"a full disk", "/dev/full"}, {"a folder that does not exist", dir / "nowhere" / "events.jsonl"}};
  for (const auto& c : cases) {
    platform::LogCapture capture;
    {
      platform::EventLog log(c.file);
      for (int i = 0; i < 7; ++i) log.Append({{"sdk", "analytics"}, {"event", "design"}, {"id", i}});
      EXPECT_EQ(log.lost(), 7u) << c.what;
      EXPECT_EQ(capture.Count(platform::LogLevel::Warning), 1) << c.what;
      EXPECT_TRUE(capture.Contains("events are being lost")) << c.what;
    }
    // The total is looked for after the log is destroyed, so the capture is declared outside that
    // scope.
    EXPECT_TRUE(capture.Contains("7 events could not be written")) << c.what;
  }
}

}  // namespace
