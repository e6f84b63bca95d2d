// The folders mounted on the browser's IndexedDB store (the data folder, see
// post.js) are copied there whole, in the background. A write while a copy runs asks for one more copy after it, so
// the last write always reaches the store. `posegameStorage.busy` tells tests
// and the page whether a copy is still on its way; a store that could not be
// read at start (post.js) is never written over, as on the desktop a
// preferences file that cannot be read is kept.
#include <emscripten/emscripten.h>

#include "platform/base/browser_storage.h"

namespace platform {
namespace {

// clang-format off
EM_JS(void, StoreFolders, (), {
  const storage = globalThis.posegameStorage = globalThis.posegameStorage || {busy: false, again: false};
  if (storage.unreadable) return;  // never written over: it may hold progress this visit could not read
  if (storage.busy) {
    storage.again = true;
    return;
  }
  storage.busy = true;
  const done = function(error) {
    if (error) console.warn("game data not kept in the browser: " + error);
    if (storage.again) {
      storage.again = false;
      FS.syncfs(false, done);
    } else {
      storage.busy = false;
    }
  };
  FS.syncfs(false, done);
});
// clang-format on

}  // namespace

void StoreInBrowser() { StoreFolders(); }

}  // namespace platform
