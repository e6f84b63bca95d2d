// The search for the text font: the folder POSEGAME_FONT_DIR names comes
// first, then fontconfig (or its matches remembered from an earlier run),
// and what is found loads, once per process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "platform/render/font.h"

namespace platform {
namespace {

// Compares font paths and loaded Font objects before and after POSEGAME_FONT_DIR points at another
// folder. The tests look up an installed font, copy it into a temporary folder and set the
// variable through FontDir, which restores the old value when its scope ends. Tests that need an
// installed font skip when none is found.
class FontDir {
 public:
  explicit FontDir(const std::string& value) {
    // Copied into a string at once: the setenv below may invalidate the pointer getenv returned.
    if (const char* old = std::getenv("POSEGAME_FONT_DIR")) old_ = old;
    setenv("POSEGAME_FONT_DIR", value.c_str(), 1);
  }
  // An empty old_ means the variable was not set, which differs from being set to an empty string.
  ~FontDir() { old_ ? setenv("POSEGAME_FONT_DIR", old_->c_str(), 1) : unsetenv("POSEGAME_FONT_DIR"); }

 private:
  std::optional<std::string> old_;
};

TEST(SystemFont, TheRegularAndTheBoldFontAreFoundAndLoad) {
  for (bool bold : {false, true}) {
    std::string missing;
    auto path = FindSystemFont(bold, &missing);
    if (!path) GTEST_SKIP() << missing;
    std::string error;
    EXPECT_TRUE(Font::Load(*path, &error)) << *path << ": " << error;
    EXPECT_EQ(missing, "");
  }
  EXPECT_NE(FindSystemFont(false), FindSystemFont(true));
}

TEST(SystemFont, TheFolderTheVariableNamesComesFirst) {
  auto regular = FindSystemFont(false);
  if (!regular) GTEST_SKIP() << "no font installed";
  testing_support::TempDir dir;
  std::filesystem::copy_file(*regular, dir / "DejaVuSans.ttf");
  {
    FontDir set(dir.path().string());
    EXPECT_EQ(FindSystemFont(false), dir / "DejaVuSans.ttf");
    EXPECT_NE(FindSystemFont(true), dir / "DejaVuSans-Bold.ttf");  // not there: found as before
  }
  EXPECT_EQ(FindSystemFont(false), regular);
}

std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(SystemFont, FontconfigsMatchesAreRememberedForTheNextRunAndAskedAgainLater) {
  testing_support::TempDir dir;
  RememberFontMatchesIn(dir / "probe.txt");
  FindSystemFont(false);
  if (!std::filesystem::exists(dir / "probe.txt")) {
    RememberFontMatchesIn({});
    GTEST_SKIP() << "fontconfig has no match for DejaVu Sans";
  }
  // As on a first run, the file's folder is not made yet.
  const std::filesystem::path file = dir / "data" / "font-matches.txt";
  RememberFontMatchesIn(file);
  const auto regular = FindSystemFont(false), bold = FindSystemFont(true);
  ASSERT_TRUE(regular && bold);
  EXPECT_EQ(Lines(file), (std::vector<std::string>{regular->string(), bold->string()}));

  // The next run takes a remembered file that is there, and asks fontconfig
  // for one that is gone or is no font.
  std::filesystem::copy_file(*regular, dir / "Remembered.ttf");
  std::ofstream(file, std::ios::trunc) << (dir / "Remembered.ttf").string() << "\n"
                                       << (dir / "Gone.ttf").string() << "\n";
  RememberFontMatchesIn(file);
  EXPECT_EQ(FindSystemFont(false), dir / "Remembered.ttf");
  EXPECT_EQ(FindSystemFont(true), bold);
  std::ofstream(dir / "Notes.ttf") << "not a font\n";
  std::ofstream(file, std::ios::trunc) << (dir / "Notes.ttf").string() << "\n";
  RememberFontMatchesIn(file);
  EXPECT_EQ(FindSystemFont(false), regular);
  std::ofstream(file, std::ios::trunc) << (dir / "Remembered.ttf").string() << "\n"
                                       << (dir / "Gone.ttf").string() << "\n";
  RememberFontMatchesIn(file);
  EXPECT_EQ(FindSystemFont(false), dir / "Remembered.ttf");
  // Asked again later, fontconfig's answer is kept for the run after.
  RefreshRememberedFontMatches();
  EXPECT_EQ(Lines(file), (std::vector<std::string>{regular->string(), bold->string()}));
  RememberFontMatchesIn({});
  EXPECT_EQ(FindSystemFont(false), regular);
}

TEST(SystemFont, IsReadOnceAndSharedUntilTheVariableNamesAnotherFile) {
  auto regular = FindSystemFont(false);
  if (!regular) GTEST_SKIP() << "no font installed";
  std::string error;
  const std::shared_ptr<Font> first = SystemTextFont(false, &error);
  ASSERT_TRUE(first) << error;
  EXPECT_EQ(SystemTextFont(false), first);
  EXPECT_NE(SystemTextFont(true), first);
  testing_support::TempDir dir;
  std::filesystem::copy_file(*regular, dir / "DejaVuSans.ttf");
  FontDir set(dir.path().string());
  // Same bytes under a new path: a new object here shows that the sharing goes by file, not by
  // contents.
  const std::shared_ptr<Font> copy = SystemTextFont(false);
  ASSERT_TRUE(copy);
  EXPECT_NE(copy, first);
  EXPECT_EQ(SystemTextFont(false), copy);
}

}  // namespace
}  // namespace platform
