/*
 * Passes the address to SDL_OpenURL, which returns zero on success, and answers a failure with a
 * warning and false.
 */
#include <SDL2/SDL.h>

#include "platform/base/log.h"
#include "platform/sdk/links_system.h"

namespace platform::sdk::detail {

bool OpenInSystemBrowser(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  Log::Warning("links: the system could not open '" + url + "' (" + SDL_GetError() + ")");
  return false;
}

}  // namespace platform::sdk::detail
