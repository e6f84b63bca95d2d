// The disk file access: missing files, durable replacement, and failures that
// leave the previous file in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "common/temp_dir.h"
#include "framework/save/file_interface.h"

namespace framework::save {
namespace {

using testing_support::TempDir;

// Tests DiskReadFileInterface on real files in a temporary folder that is new for each test. Text
// turns a string into the bytes that WriteBytes takes and ReadBytes returns, so contents can be
// compared directly. Failures are expected as std::runtime_error, with the earlier contents still
// readable.
std::vector<std::byte> Text(std::string_view s) {
  auto b = std::as_bytes(std::span(s.data(), s.size()));
  return {b.begin(), b.end()};
}

class DiskFile : public testing::Test {
 protected:
  TempDir dir;
  DiskReadFileInterface disk;
};

TEST_F(DiskFile, AMissingFileReadsAsNoBytes) { EXPECT_TRUE(disk.ReadBytes(dir.File("none")).empty()); }

TEST_F(DiskFile, WritesCreateAndThenReplaceTheWholeFileLeavingNoTemporaryBehind) {
  std::string path = dir.File("save.bin");
  disk.WriteBytes(path, Text("first version"));
  disk.WriteBytes(path, Text("second"));
  EXPECT_EQ(disk.ReadBytes(path), Text("second"));
  std::vector<std::string> names;
  for (auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename());
  // A directory is listed in no fixed order, so the names are sorted before the comparison. The
  // lock file is expected to stay after the writes.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"save.bin", "save.bin.lock"}));
}

TEST_F(DiskFile, AFailedWriteThrowsAndLeavesThePreviousFile) {
  std::string path = dir.File("save.bin");
  disk.WriteBytes(path, Text("complete"));
  // The lock beside the file cannot be taken while a folder holds its name.
  std::filesystem::remove(path + ".lock");
  std::filesystem::create_directory(path + ".lock");
  EXPECT_THROW(disk.WriteBytes(path, Text("never")), std::runtime_error);
  EXPECT_EQ(disk.ReadBytes(path), Text("complete"));

  // The parent folder is not created on demand.
  EXPECT_THROW(disk.WriteBytes(dir.File("missing-folder/save.bin"), Text("x")), std::runtime_error);
}

TEST_F(DiskFile, SomethingThatIsNotAFileCannotBeRead) {
  // A folder exists but has no bytes to read, so it throws, unlike a missing file, which reads as
  // empty.
  EXPECT_THROW(disk.ReadBytes(dir.path().string()), std::runtime_error);
}

}  // namespace
}  // namespace framework::save
