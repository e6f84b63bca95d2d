// Runs before the program's own code (emscripten --pre-js): where the game
// finds its files. The data folder is the browser's storage (see post.js).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.POSEGAME_ASSETS = "/assets";
  ENV.POSEGAME_FONT_DIR = "/fonts";
  ENV.XDG_DATA_HOME = "/stored";
});
