// Runs as soon as the program's script has been read (emscripten --post-js),
// while the program may still be downloading: the game's data folder is
// mounted on the browser's storage (IndexedDB) and loaded from it once the
// program is instantiated, and main waits for it. The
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
  // The stored files are copied into the program's memory, which exists once
  // the program is instantiated (the page calls onInstantiated then): a copy
  // made any earlier fails. A store that cannot be read is left as it is:
  // the visit starts afresh and keeps nothing, so the progress in it stays
  // for the next visit (see browser_storage_web.cpp).
  const read = function () {
    FS.syncfs(true, function (error) {
      if (error) {
        console.warn("stored game data could not be read (" + error + "); this visit starts afresh and " +
                     "keeps nothing, so the stored progress stays for the next one");
        (globalThis.posegameStorage = globalThis.posegameStorage || {busy: false, again: false}).unreadable = true;
      }
      removeRunDependency("stored-data");
    });
  };
  const readOnceInstantiated = function () {
    if (wasmMemory) read();
    else Module.onInstantiated = read;
  };
  // The page may have opened the database already (posegame.html): taken
  // over as IDBFS's own connection when it is the one IDBFS would open,
  // otherwise closed. IDBFS's own open, which makes or upgrades the
  // database where needed, uses none of the program's memory: it runs now,
  // and the read finds the connection open.
  (Module.storedDatabase || Promise.resolve(null)).then(function (db) {
    if (db && db.version === IDBFS.DB_VERSION && db.objectStoreNames.contains(IDBFS.DB_STORE_NAME))
      IDBFS.dbs["/stored"] = db;
    else if (db)
      db.close();
    IDBFS.getDB("/stored", readOnceInstantiated);  // a failed open is told by the read, which tries again
  });
})();
