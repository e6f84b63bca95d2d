// The scene list: the scene files of the game by build index (0 is the boot
// scene), read from a small JSON file such as
//   { "scenes": ["boot.json", "level1.json", "level2.json"] }
// whose entries are paths relative to the list's folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

class SceneList {
 public:
  SceneList() = default;
  explicit SceneList(std::vector<std::filesystem::path> files) : files_(std::move(files)) {}

  /// Reads the list; on failure returns an empty list and sets `error` to one
  /// line naming the file and the problem.
  static SceneList Load(const std::filesystem::path& listFile, std::string& error);

  /// Loads every scene once into a scratch scene and runs the engine's scene
  /// checks on it, so that a broken file is reported at start-up rather than
  /// when a player reaches it.
  std::string Validate() const;

  size_t size() const { return files_.size(); }
  const std::filesystem::path& PathOf(int buildIndex) const { return files_.at(size_t(buildIndex)); }
  std::string NameOf(int buildIndex) const { return PathOf(buildIndex).stem().string(); }

 private:
  std::vector<std::filesystem::path> files_;
};

}  // namespace platform
