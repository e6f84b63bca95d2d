// The system's side of opening a link, one per backend: SDL_OpenURL on the
// desktop, a new browser tab in the browser build.
#pragma once

#include <string>

namespace platform::sdk::detail {

/// Opens an address that Links has already checked; false (with a warning
/// logged) when the system would not.
bool OpenInSystemBrowser(const std::string& url);

}  // namespace platform::sdk::detail
