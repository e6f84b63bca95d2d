// A new level from the level template (the standard prefabs: the system
// object, camera, level screens, character, target figure, background,
// fireworks, the start menu, the circle markers and the guide), written
// beside the levels of a scene list and appended to that list.
#pragma once

#include <filesystem>
#include <string>

namespace editor {

/// Writes NAME.json in the scene list's folder from `templateFile` and
/// appends it to the list. Empty on success, otherwise one line saying what
/// is wrong (a name that is not a plain file name, a level that exists, a
/// file that cannot be read or written); nothing is changed then.
std::string NewLevel(const std::filesystem::path& sceneList, const std::filesystem::path& templateFile,
                     const std::string& name);

}  // namespace editor
