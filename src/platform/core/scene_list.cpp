/*
 * Turns a JSON list of scene paths into build indices and can try out every scene before play.
 * Load stops at the first bad entry and returns an empty list, so its error must be checked before
 * Validate, which finds nothing wrong with an empty list. The roots settled in Load travel with
 * the list, so Validate judges prefabs by the same folders.
 */
#include "platform/core/scene_list.h"

#include "platform/base/json_file.h"
#include "platform/core/engine.h"
#include "platform/core/scene_loader.h"

namespace platform {

SceneList SceneList::Load(const std::filesystem::path& listFile, std::string& error, ContentRoots roots) {
  error.clear();
  if (roots.empty()) roots = ContentRoots::ForFile(listFile);
  JsonRead read = ReadJsonFile(listFile, {kMaxFileBytes, 8});
  if (!read.ok()) {
    error = read.error;
    return {};
  }
  const nlohmann::json& doc = read.value;
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array() || doc["scenes"].empty()) {
    error = listFile.string() + ": /scenes: expected a non-empty array of scene file paths";
    return {};
  }
  std::vector<std::filesystem::path> files;
  const auto& scenes = doc["scenes"];
  for (size_t i = 0; i < scenes.size(); ++i) {
    const std::string where = listFile.string() + ": /scenes/" + std::to_string(i) + ": ";
    if (!scenes[i].is_string()) {
      error = where + "expected a scene file path";
      return {};
    }
    // An absolute entry replaces the list's folder when joined, so the containment check below has
    // to see the joined path.
    std::filesystem::path file = listFile.parent_path() / scenes[i].get<std::string>();
    if (!roots.Contain(file)) {
      error = OneLine(where + "scene '" + scenes[i].get<std::string>() + "' lies outside the content folders " +
                      roots.Describe());
      return {};
    }
    std::error_code ec;
    // The error_code overload does not throw; a path that cannot be queried is reported like a
    // missing one.
    if (!std::filesystem::exists(file, ec)) {
      error = OneLine(file.string() + ": scene file does not exist (listed in " + listFile.string() + " at /scenes/" +
                      std::to_string(i) + ")");
      return {};
    }
    files.push_back(file);
  }
  return SceneList(std::move(files), std::move(roots));
}

std::string SceneList::Validate() const {
  // The scenes name the same prefabs; without roots of the list's own, each
  // scene has the roots of its folder, so nothing is shared.
  SceneLoader::ResolvedPaths resolved;
  for (size_t i = 0; i < files_.size(); ++i) {
    // A fresh scene for each file keeps one file's objects out of the next file's checks.
    Scene scratch(Engine::Current(), "validation", int(i));
    std::string error = SceneLoader(scratch, roots_, roots_.empty() ? nullptr : &resolved).LoadFile(files_[i]);
    if (error.empty()) error = Engine::Current().CheckScene(scratch, files_[i]);
    if (!error.empty()) return OneLine(error);
  }
  return {};
}

}  // namespace platform
