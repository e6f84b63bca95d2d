#include "platform/core/scene_list.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/scene_loader.h"

namespace platform {

SceneList SceneList::Load(const std::filesystem::path& listFile, std::string& error) {
  error.clear();
  std::ifstream in(listFile);
  if (!in) {
    error = listFile.string() + ": cannot open the scene list";
    return {};
  }
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded()) {
    error = listFile.string() + ": the scene list is not valid JSON";
    return {};
  }
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array() || doc["scenes"].empty()) {
    error = listFile.string() + ": /scenes: expected a non-empty array of scene file paths";
    return {};
  }
  std::vector<std::filesystem::path> files;
  const auto& scenes = doc["scenes"];
  for (size_t i = 0; i < scenes.size(); ++i) {
    if (!scenes[i].is_string()) {
      error = listFile.string() + ": /scenes/" + std::to_string(i) + ": expected a scene file path";
      return {};
    }
    std::filesystem::path file = listFile.parent_path() / scenes[i].get<std::string>();
    if (!std::filesystem::exists(file)) {
      error = file.string() + ": scene file does not exist (listed in " + listFile.string() + " at /scenes/" +
              std::to_string(i) + ")";
      return {};
    }
    files.push_back(file);
  }
  return SceneList(std::move(files));
}

std::string SceneList::Validate() const {
  for (size_t i = 0; i < files_.size(); ++i) {
    Scene scratch(Engine::Current(), "validation", int(i));
    std::string error = SceneLoader(scratch).LoadFile(files_[i]);
    if (error.empty()) error = Engine::Current().CheckScene(scratch, files_[i]);
    if (!error.empty()) return error;
  }
  return {};
}

}  // namespace platform
