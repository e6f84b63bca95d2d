// The program around the engine: sets up the data folder, the engine and its
// systems, checks the scene list, boots, and runs the main loop until the
// window closes or a --frames / --levels limit is reached. With --autoplay a
// bot plays through the pointer; a level it cannot solve ends the run with
// an error.
#pragma once

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"

namespace app {

class Autoplay;
class WindowLoop;
class EditSession;

class GameApp {
 public:
  explicit GameApp(Options options);
  ~GameApp();

  /// Everything up to the boot scene; returns the error line on failure.
  std::string Init();
  /// The main loop; returns the process exit code. In the browser the page
  /// drives the frames and Run never returns: the game must be on the heap.
  int Run();
  /// One frame of the main loop, stepped by `dt` unless the window measures
  /// time; false once the loop should end.
  bool StepOnce(float dt);

  platform::Engine& engine() { return *engine_; }
  const Options& options() const { return options_; }
  /// The window, its renderer and screenshots (after a successful Init).
  WindowLoop& window() { return *window_; }

  /// The per-user data folder used when --data-dir is not given.
  static std::filesystem::path DefaultDataDir();
  /// The scene list shipped with the game; empty, with `error` set, when its
  /// asset folder cannot be found.
  static std::filesystem::path DefaultSceneList(std::string& error);
  /// The game's sound effects; empty, with `error` set, like the scene list.
  static std::filesystem::path SoundsDir(std::string& error);

 private:
  /// The data folder of this run: --data-dir, else DefaultDataDir().
  std::filesystem::path DataDir() const { return options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir; }
  /// The data folder, the engine and its scene list: empty on success,
  /// otherwise the error line.
  std::string StartEngine(const std::filesystem::path& listFile);
  /// The sound files read at start-up, decoded into the engine's audio
  /// system (without the game's assets, the game plays silent).
  void LoadSounds();
  /// One turn of the main loop; false once the run is over (exit code set).
  bool Frame(float dt);
  /// Waits for the scene check put off past the first frame; true, with the
  /// error logged and the exit code set, when a scene does not load.
  bool SceneCheckFailed();
  /// Levels completed since the run began, as the saved progress counts them.
  int LevelsCompleted() const;

  Options options_;
  std::unique_ptr<platform::Engine> engine_;
  // Declared after the engine so that it goes first: closing the window
  // detaches the engine's render system, which must still be there.
  std::unique_ptr<WindowLoop> window_;
  std::unique_ptr<Autoplay> autoplay_;
  // With --edit: the editor on the level, in place of the boot scene.
  std::unique_ptr<EditSession> edit_;
  // The browser's check of every scene, which runs after the first frame.
  std::future<std::string> sceneCheck_;
  // The sound files, read while the window opens; in the browser, read
  // after the first frame. Valid until they are loaded.
  std::future<std::vector<platform::WavFile>> soundFiles_;
  int finishedAtStart_ = 0;
  // The allocator is set up for the long run (see StepOnce).
  bool longRun_ = false;
  // The frame at which the remembered font matches are asked again, and the
  // question, on another thread.
  int64_t refreshFontsAt_ = -1;
  std::future<void> fontRefresh_;
  int64_t frames_ = 0;
  int exitCode_ = 0;
};

}  // namespace app
