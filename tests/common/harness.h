// Test harness: a deterministic engine with a fixed frame time, a captured
// log and a fresh data folder, stepped frame by frame.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/base/log.h"
#include "platform/core/engine.h"

namespace testing_support {

/// A temporary folder removed when the object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

/// Path of a file under the repository's assets/ folder.
std::filesystem::path AssetPath(const std::string& relative);

}  // namespace testing_support
