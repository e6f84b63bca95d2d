// Links in the browser open in a new tab, cut off from the game's page.
#include <emscripten/emscripten.h>

#include "platform/base/log.h"
#include "platform/sdk/links_system.h"

namespace platform::sdk::detail {
namespace {

// clang-format off
EM_JS(int, OpenInNewTab, (const char* url), {
  // With noopener the new tab has no handle on this page, and window.open
  // returns null even when the tab opened; only an exception means refusal.
  try {
    window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on

}  // namespace

bool OpenInSystemBrowser(const std::string& url) {
  if (OpenInNewTab(url.c_str())) return true;
  Log::Warning("links: the browser would not open '" + url + "'");
  return false;
}

}  // namespace platform::sdk::detail
