// Web links opened in the player's external browser. Only http and https
// addresses with a host are passed on, written in printable ASCII (spaces,
// control characters and other bytes percent-encoded); anything else is
// refused with a warning, so an address from scene data can never start
// another program or reach a local file. The address goes to SDL_OpenURL,
// which hands it to the system's URL handler as one argument, never through
// a shell. Tests put a backend of their own in place to record addresses.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform::sdk {

class Links {
 public:
  Links() = delete;

  /// Opens `url` in the external browser; false when it is refused or the
  /// system could not start a handler (both logged as a warning).
  static bool OpenURL(std::string_view url);

  /// Empty when OpenURL would pass `url` on, otherwise why it would not.
  static std::string CheckWebAddress(std::string_view url);

  using Backend = std::function<bool(const std::string& url)>;
  /// Sends accepted addresses to `backend` instead (an empty one restores
  /// SDL); returns the backend that was in place.
  static Backend SetBackend(Backend backend);
};

}  // namespace platform::sdk
