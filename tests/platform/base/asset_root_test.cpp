// The asset folder: beside the program in the installed layout (which the
// build folder mirrors), or where POSEGAME_ASSETS says, and a line naming the
// folder when it is missing.
#include "platform/base/asset_root.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "common/temp_dir.h"

namespace platform {
namespace {

/// Sets or clears the override for one test, and puts back what was there.
class AssetVariable {
 public:
  explicit AssetVariable(const char* value) {
    if (const char* old = std::getenv(kAssetRootVariable)) old_ = old;
    value ? setenv(kAssetRootVariable, value, 1) : unsetenv(kAssetRootVariable);
  }
  ~AssetVariable() { old_ ? setenv(kAssetRootVariable, old_->c_str(), 1) : unsetenv(kAssetRootVariable); }

 private:
  std::optional<std::string> old_;
};

TEST(AssetRoot, IsTheShareFolderBesideTheProgramsFolder) {
  EXPECT_EQ(AssetRootBeside("/opt/pose/bin/posegame"), "/opt/pose/share/posegame");
  EXPECT_EQ(AssetRootBeside("/usr/games/posegame"), "/usr/share/posegame");
  EXPECT_EQ(AssetRootBeside("build/default/tests/test"), "build/default/share/posegame");
}

TEST(AssetRoot, TheBuildFolderHasTheSourceTreesAssetsWhereTheInstalledGameHasItsOwn) {
  AssetVariable unset(nullptr);
  std::string error;
  const std::filesystem::path root = FindAssetRoot(error);
  ASSERT_FALSE(root.empty()) << error;
  EXPECT_TRUE(std::filesystem::is_regular_file(root / "scenes" / "scenes.json")) << root;
}

TEST(AssetRoot, TheVariableNamesAnotherFolderAndAMissingOneIsNamed) {
  testing_support::TempDir dir;
  {
    AssetVariable set(dir.path().c_str());
    std::string error;
    EXPECT_EQ(FindAssetRoot(error), dir.path());
    EXPECT_EQ(error, "");
  }
  {
    const std::string missing = dir.File("nowhere");
    AssetVariable set(missing.c_str());
    std::string error;
    EXPECT_TRUE(FindAssetRoot(error).empty());
    EXPECT_NE(error.find("'" + missing + "'"), std::string::npos) << error;
    EXPECT_NE(error.find("POSEGAME_ASSETS"), std::string::npos) << error;
  }
  {
    AssetVariable empty("");  // the same as unset
    std::string error;
    EXPECT_FALSE(FindAssetRoot(error).empty()) << error;
  }
}

}  // namespace
}  // namespace platform
