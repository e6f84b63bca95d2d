/*
 * Checks one candidate folder per call: an override that names no folder is an error, with no
 * fallback to the program's location. Failures return an empty path and set error; success leaves
 * error untouched.
 */
#include "platform/base/asset_root.h"

#include <cstdlib>

namespace platform {

std::filesystem::path AssetRootBeside(const std::filesystem::path& executable) {
  // Purely textual, no disk access: /opt/bin/posegame gives /opt/share/posegame.
  return (executable.parent_path() / ".." / "share" / "posegame").lexically_normal();
}

std::filesystem::path FindAssetRoot(std::string& error) {
  std::error_code ec;
  if (const char* root = std::getenv(kAssetRootVariable); root && *root) {
    if (std::filesystem::is_directory(root, ec)) return root;
    error = std::string("the game's assets are not in '") + root + "' (named by " + kAssetRootVariable + ")";
    return {};
  }
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    error = "cannot tell where the program is (" + ec.message() + ") to find the game's assets; set " +
            kAssetRootVariable + " to their folder";
    return {};
  }
  std::filesystem::path root = AssetRootBeside(executable);
  // With ec passed, a missing or unreadable folder yields false instead of throwing.
  if (std::filesystem::is_directory(root, ec)) return root;
  error = "the game's assets are not in '" + root.string() + "' beside the program; reinstall the game or set " +
          kAssetRootVariable + " to their folder";
  return {};
}

}  // namespace platform
