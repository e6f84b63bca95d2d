#include "editor/new_level.h"

#include <algorithm>

#include "editor/level_file.h"

namespace editor {

std::string NewLevel(const std::filesystem::path& sceneList, const std::filesystem::path& templateFile,
                     const std::string& name) {
  bool plain = !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
  if (!plain) return "level name '" + name + "' must be letters, digits, '_' or '-' (up to 64)";
  std::string error;
  std::optional<Json> list = ReadJsonFile(sceneList, error);
  if (!list) return error;
  if (!list->is_object() || !(*list)["scenes"].is_array()) return sceneList.string() + ": /scenes: expected an array";
  const std::string entry = name + ".json";
  const std::filesystem::path file = sceneList.parent_path() / entry;
  for (const Json& scene : (*list)["scenes"])
    if (scene == entry) return sceneList.string() + " already lists " + entry;
  if (std::filesystem::exists(file)) return file.string() + " already exists";

  std::optional<Json> level = ReadJsonFile(templateFile, error);
  if (!level) return error;
  if (!level->is_object() || !(*level)["objects"].is_array())
    return templateFile.string() + ": /objects: expected an array";
  // Prefab paths are relative to the file that names them.
  const std::filesystem::path from = std::filesystem::absolute(templateFile).parent_path();
  const std::filesystem::path to = std::filesystem::absolute(file).parent_path();
  for (Json& object : (*level)["objects"])
    if (object.is_object() && object.contains("prefab") && object["prefab"].is_string())
      object["prefab"] =
          (from / object["prefab"].get<std::string>()).lexically_normal().lexically_relative(to).generic_string();

  if (error = SaveFile(file, FormatJson(*level)); !error.empty()) return error;
  (*list)["scenes"].push_back(entry);
  if (error = SaveFile(sceneList, FormatJson(*list)); !error.empty()) {
    std::filesystem::remove(file);
    return error;
  }
  return {};
}

}  // namespace editor
