// Where the game's read-only assets (scene lists, scenes, prefabs) are at run
// time. The program finds them from its own location, so an installed tree
// can be moved as a whole: bin/posegame reads ../share/posegame. A build
// folder has the same layout, its share/posegame being a link to the source
// tree's assets folder. POSEGAME_ASSETS names another folder.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

/// The environment variable that overrides the lookup.
inline constexpr const char* kAssetRootVariable = "POSEGAME_ASSETS";

/// The asset folder of a program at `executable`: ../share/posegame beside it.
std::filesystem::path AssetRootBeside(const std::filesystem::path& executable);

/// The asset folder of the running program: $POSEGAME_ASSETS when set and not
/// empty, otherwise AssetRootBeside(the running executable). Empty when that
/// folder does not exist, with `error` naming the folder looked for.
std::filesystem::path FindAssetRoot(std::string& error);

}  // namespace platform
