#include "common/harness.h"

#include <cstdlib>
#include <random>

namespace testing_support {

TempDir::TempDir() {
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() / ("posegame-test-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path AssetPath(const std::string& relative) {
  const char* root = std::getenv("POSEGAME_ASSETS");
  return std::filesystem::path(root ? root : "assets") / relative;
}

}  // namespace testing_support
