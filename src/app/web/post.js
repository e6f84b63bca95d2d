// Runs as soon as the program's script has been read (emscripten --post-js),
// while the program may still be downloading: the game's data folder is
// loaded from the browser's storage (IndexedDB), and main waits for it. The
// game then writes the folder's files as on the desktop, and each write is
// copied back to the storage (see browser_storage_web.cpp).
(function () {
  FS.mkdir("/stored");
  try {
    FS.mount(IDBFS, {}, "/stored");
  } catch (e) {
    console.warn("the browser keeps no game data (" + e + "); progress lasts until the page closes");
    return;
  }
  addRunDependency("stored-data");
  FS.syncfs(true, function (error) {
    if (error) console.warn("stored game data could not be read (" + error + "); starting afresh");
    removeRunDependency("stored-data");
  });
})();
