// The scene list: the scene files of the game by build index (0 is the boot
// scene), read from a small JSON file such as
//   { "scenes": ["boot.json", "level1.json", "level2.json"] }
// whose entries are paths relative to the list's folder. Every scene, and
// every prefab the scenes name, must lie inside the list's content folders
// (see scene_loader.h).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/scene_loader.h"

namespace platform {

class SceneList {
 public:
  static constexpr size_t kMaxFileBytes = size_t(1) << 20;

  SceneList() = default;
  explicit SceneList(std::vector<std::filesystem::path> files, ContentRoots roots = {})
      : files_(std::move(files)), roots_(std::move(roots)) {}

  /// Reads the list; on failure returns an empty list and sets `error` to one
  /// line naming the file, the place inside it and the problem. With no
  /// roots, ContentRoots::ForFile of the list.
  static SceneList Load(const std::filesystem::path& listFile, std::string& error, ContentRoots roots = {});

  /// Loads every scene once into a scratch scene and runs the engine's scene
  /// checks on it, so that a broken file is reported at start-up rather than
  /// when a player reaches it.
  std::string Validate() const;

  size_t size() const { return files_.size(); }
  const std::filesystem::path& PathOf(int buildIndex) const { return files_.at(size_t(buildIndex)); }
  std::string NameOf(int buildIndex) const { return PathOf(buildIndex).stem().string(); }
  const ContentRoots& roots() const { return roots_; }

 private:
  std::vector<std::filesystem::path> files_;
  ContentRoots roots_;
};

}  // namespace platform
