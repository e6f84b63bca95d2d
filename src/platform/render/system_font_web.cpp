// The text font in the browser: the DejaVu files the page's data package
// carries in the folder POSEGAME_FONT_DIR names (see pre.js).
#include <cstdlib>
#include <system_error>

#include "platform/render/font.h"

namespace platform {

std::optional<std::filesystem::path> FindSystemFont(bool bold, std::string* missing) {
  const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  const char* dir = std::getenv("POSEGAME_FONT_DIR");
  std::error_code ec;
  if (dir && *dir && std::filesystem::is_regular_file(std::filesystem::path(dir) / file, ec))
    return std::filesystem::path(dir) / file;
  if (missing)
    *missing = std::string("no ") + file + " in the page's data (POSEGAME_FONT_DIR=" + (dir ? dir : "") + ")";
  return std::nullopt;
}

// The page's data is all there is: nothing to remember.
void RememberFontMatchesIn(std::filesystem::path) {}
void RefreshRememberedFontMatches() {}

}  // namespace platform
