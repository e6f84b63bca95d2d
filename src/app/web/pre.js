// Runs before the game's main (emscripten --pre-js): where the game finds its
// files, and its data folder loaded from the browser's storage (IndexedDB).
// The game then writes the folder's files as on the desktop, and each write
// is copied back to the storage (see folder_sync_web.cpp).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.POSEGAME_ASSETS = "/assets";
  ENV.POSEGAME_FONT_DIR = "/fonts";
  ENV.XDG_DATA_HOME = "/stored";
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
});
