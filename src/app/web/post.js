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
  const mount = FS.lookupPath("/stored").node.mount;
  const done = function (error) {
    if (error) {
      console.warn("stored game data could not be read (" + error + "); this visit starts afresh and " +
                   "keeps nothing, so the stored progress stays for the next one");
      (globalThis.posegameStorage = globalThis.posegameStorage || {busy: false, again: false}).unreadable = true;
    }
    removeRunDependency("stored-data");
  };
  // The read is IDBFS.syncfs(true)'s own steps, taken as early as each can
  // be. The stored files are copied into the program's memory, which exists
  // once the program is instantiated (the page calls onInstantiated then): a
  // copy made any earlier fails. The list of them needs no memory: it is
  // read as soon as the database is open. A store that cannot be read is
  // left as it is: the visit starts afresh and keeps nothing, so the
  // progress in it stays for the next visit (see browser_storage_web.cpp).
  const copyIn = function (stored) {
    IDBFS.getLocalSet(mount, function (error, local) {
      if (error) return done(error);
      IDBFS.reconcile(stored, local, done);
    });
  };
  const list = function () {
    IDBFS.getRemoteSet(mount, function (error, stored) {
      if (error) return done(error);
      if (wasmMemory) copyIn(stored);
      else Module.onInstantiated = function () { copyIn(stored); };
    });
  };
  // The page may have opened the database already (posegame.html): taken
  // over as IDBFS's own connection when it is the one IDBFS would open,
  // otherwise closed, and IDBFS opens (makes or upgrades) its own at once:
  // the open needs none of the program's memory either.
  (Module.storedDatabase || Promise.resolve(null)).then(function (db) {
    if (db && db.version === IDBFS.DB_VERSION && db.objectStoreNames.contains(IDBFS.DB_STORE_NAME))
      IDBFS.dbs["/stored"] = db;
    else if (db)
      db.close();
    list();
  });
})();
