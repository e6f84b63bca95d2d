// A mapped file shows the file's bytes, and one that cannot be mapped says
// why as ReadFile does.
#include "platform/base/mapped_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "common/temp_dir.h"

namespace platform {
namespace {

// Opens small files from a temporary folder through MappedFile and compares the bytes shown with
// the bytes written. Text builds its string from pointer and length, so zero bytes survive. An
// empty file and a failed open both give an empty MappedFile, and the error string tells them
// apart.
std::string Text(const MappedFile& file) {
  return {reinterpret_cast<const char*>(file.bytes().data()), file.bytes().size()};
}

TEST(MappedFile, ShowsTheFileBytesAndKeepsThemWhenMoved) {
  testing_support::TempDir dir;
  // The length is needed because of the zero byte inside: 4 + 1 + 4 = 9. Without it the string
  // would end after "glyf".
  const std::string content("glyf\0loca", 9);
  std::ofstream(dir / "font.ttf", std::ios::binary) << content;
  std::string error;
  MappedFile file = MappedFile::Open(dir / "font.ttf", &error);
  EXPECT_EQ(error, "");
  EXPECT_TRUE(file.mapped());
  EXPECT_EQ(Text(file), content);

  MappedFile moved = std::move(file);
  EXPECT_EQ(Text(moved), content);
  EXPECT_TRUE(file.empty());  // NOLINT(bugprone-use-after-move): a moved-from file is empty
  // Assigns to an object that already holds a mapping, where the move above constructed a new one.
  moved = MappedFile::Open(dir / "font.ttf");
  EXPECT_EQ(Text(moved), content);
}

TEST(MappedFile, AnEmptyFileIsEmptyWithoutAnError) {
  testing_support::TempDir dir;
  std::ofstream(dir / "empty.ttf").close();
  std::string error;
  EXPECT_TRUE(MappedFile::Open(dir / "empty.ttf", &error).empty());
  EXPECT_EQ(error, "");
}

TEST(MappedFile, WhatCannotBeReadIsEmptyAndNamedInTheError) {
  testing_support::TempDir dir;
  const struct {
    std::filesystem::path path;
    std::string cause;
  } cases[] = {{dir / "missing.ttf", "no such file"}, {dir.path(), "is a folder, not a file"}};
  for (const auto& c : cases) {
    std::string error;
    EXPECT_TRUE(MappedFile::Open(c.path, &error).empty()) << c.path;
    EXPECT_EQ(error, c.path.string() + ": " + c.cause);
  }
}

}  // namespace
}  // namespace platform
