#include "app/game_app.h"

#include <unistd.h>
#include <cstdlib>
#include <future>
#include <random>
#include <system_error>

#include "app/autoplay.h"
#include "app/edit_session.h"
#include "app/engine_setup.h"
#include "app/screenshot_moments.h"
#include "app/sound_files.h"
#include "app/window_loop.h"
#include "framework/levels/scene_progression.h"
#include "game/sounds.h"
#include "platform/audio/audio_system.h"
#include "platform/base/asset_root.h"
#include "platform/base/heap.h"
#include "platform/base/log.h"
#include "platform/render/font.h"
#include "platform/window/frame_loop.h"

namespace app {

GameApp::GameApp(Options options) : options_(std::move(options)) {}
GameApp::~GameApp() = default;

std::filesystem::path GameApp::DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "posegame";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "posegame";
  return std::filesystem::current_path() / "posegame-data";
}

std::filesystem::path GameApp::DefaultSceneList(std::string& error) {
  std::filesystem::path root = platform::FindAssetRoot(error);
  if (root.empty()) return {};
  platform::Log::Debug("assets: " + root.string());
  return root / "scenes" / "scenes.json";
}

std::filesystem::path GameApp::SoundsDir(std::string& error) {
  std::filesystem::path root = platform::FindAssetRoot(error);
  return root.empty() ? root : root / "sounds";
}

namespace {

#ifndef __EMSCRIPTEN__
// What the heap grows by with the window's context and the first program
// builds, which write nearly all of it. The first level frame's draws take
// some megabytes more, but faulting those in ahead kept pages resident that
// the driver never writes (16 MiB here: 2 MB more at the peak).
constexpr std::size_t kStartUpHeapBytes = 12 * 1024 * 1024;
#endif

// About a second into the first level: the frames just after the first build
// programs of their own, and fontconfig's question would take cores from them.
constexpr int64_t kFontRefreshFrames = 60;

/// `job` on another thread; where there is none (the browser build has no
/// threads, or none can be started now), when its result is asked for.
template <class Job>
std::future<std::invoke_result_t<Job>> OffTheMainThread(Job job) {
#ifndef __EMSCRIPTEN__
  try {
    return std::async(std::launch::async, job);
  } catch (const std::system_error&) {
  }
#endif
  return std::async(std::launch::deferred, std::move(job));
}

/// The game's sound files, read; none, with one warning, when the game's
/// assets are not found.
std::vector<platform::WavFile> ReadSoundFiles() {
  std::string error;
  const std::filesystem::path folder = GameApp::SoundsDir(error);
  if (folder.empty()) {
    platform::Log::Warning(error + "; the game plays without sounds");
    return {};
  }
  return game::Sounds::ReadAll(folder);
}

/// Empty when the regular or the bold text font is found, otherwise what is
/// missing; both are read into the process's fonts for the renderer.
std::string FindTextFonts() {
  std::string missing;
  if (!platform::FindSystemFont(false, &missing) && !platform::FindSystemFont(true)) return missing;
  platform::SystemTextFont(false);
  platform::SystemTextFont(true);
  return {};
}

}  // namespace

std::string GameApp::Init() {
  // Before the start-up's threads: they share one heap.
  platform::ConfigureHeapForStartUp();
  std::string assetError;
  const std::filesystem::path listFile = options_.sceneList.empty() ? DefaultSceneList(assetError) : options_.sceneList;
  if (listFile.empty()) return assetError;
  // Fontconfig's first question reads the system's whole font configuration:
  // it and the font files are read while the engine starts. Its matches are
  // kept in the data folder, and a start that finds them there asks it again
  // only once the game runs (see StepOnce).
  platform::RememberFontMatchesIn(DataDir() / "font-matches.txt");
  std::future<std::string> fontsMissing = OffTheMainThread(FindTextFonts);
  // The sound files too; SDL decodes them on this thread once the window is
  // open (its WAV loader reads and sets SDL's hints, which take no lock, and
  // opening the window sets hints).
  soundFiles_ = OffTheMainThread(ReadSoundFiles);
  // The engine starts, and every scene is loaded once and checked, while the
  // driver opens the window and builds the renderer, which touch no engine;
  // the window is shown only once every scene is known to load. The level
  // being edited may be half made; the editor checks it when it saves.
  std::future<std::string> engineStarted = OffTheMainThread([this, listFile] {
    std::string error = StartEngine(listFile);
#ifndef __EMSCRIPTEN__
    if (error.empty() && options_.edit.empty()) error = engine_->sceneList().Validate();
    // The driver's compiler and first frame, once the window is open, take
    // their memory from the top of the heap: faulted in here, it costs the
    // main thread nothing.
    platform::PrefaultHeap(kStartUpHeapBytes);
#endif
    return error;
  });
  std::string error;
#ifdef __EMSCRIPTEN__
  // No thread: the engine starts here, and a data folder or scene list that
  // cannot be used stops the start before the page's canvas is set up.
  error = engineStarted.get();
#endif
  std::string windowError;
  if (error.empty())
    window_ = WindowLoop::OpenHidden({options_.headless, options_.fixedDt, options_.screenshotDir}, windowError);
  if (engineStarted.valid()) error = engineStarted.get();
#ifdef __EMSCRIPTEN__
  // The browser has no thread for it: building every scene would hold the
  // page's first frame back by as long. It runs once that frame is drawn,
  // before the player can touch anything (see Frame).
  if (error.empty() && options_.edit.empty())
    sceneCheck_ = std::async(std::launch::deferred, [this] { return engine_->sceneList().Validate(); });
#endif
  // Told in the order the start-up meets them.
  if (std::string missing = fontsMissing.get(); !missing.empty()) error = missing;
  if (!error.empty()) {
    window_.reset();
    return error;
  }
  if (!window_) return windowError;
  window_->Attach(*engine_);
  if (window_->screenshotsEnabled()) engine_->AddSystem<ScreenshotMoments>(*window_);
#ifndef __EMSCRIPTEN__
  // Not in the browser: its first frame comes before anything can be
  // touched, so before any sound, and its clips are read once that frame is
  // drawn (see Frame), so the page shows the start screen that much sooner.
  LoadSounds();
#endif
  // A headless run has nobody to listen: no device, and one line saying so.
  platform::AudioSystem::Of(*engine_).SetDevice(options_.headless ? nullptr : platform::SystemAudioDevice());
#ifdef POSEGAME_WITH_EDITOR
  if (!options_.edit.empty()) {
    edit_ = EditSession::Open(*engine_, options_, error);
    return error;
  }
#endif
  finishedAtStart_ = engine_->prefs().GetInt(framework::levels::SceneProgression::kTotalFinishedScenesKey, 1);
  if (options_.autoplay) autoplay_ = std::make_unique<Autoplay>(*engine_);
  return engine_->LoadSceneNow(0);
}

void GameApp::LoadSounds() { game::Sounds::LoadAll(*engine_, soundFiles_.get()); }

std::string GameApp::StartEngine(const std::filesystem::path& listFile) {
  const std::filesystem::path dataDir = DataDir();
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec || !std::filesystem::is_directory(dataDir))
    return "cannot use data folder '" + dataDir.string() + "': " + (ec ? ec.message() : "not a folder");
  if (::access(dataDir.c_str(), W_OK) != 0) return "data folder '" + dataDir.string() + "' is not writable";

  platform::EngineOptions engineOptions;
  engineOptions.dataDir = dataDir;
  engineOptions.seed = options_.seed.value_or(uint64_t(std::random_device{}()));
  engine_ = CreateEngine(engineOptions);
  std::string error;
  // Scenes and prefabs come from the assets folder, or from the folder of a
  // scene list named on the command line.
  platform::SceneList list = platform::SceneList::Load(listFile, error);
  if (!error.empty()) return error;
  if (list.size() < 2) return listFile.string() + ": /scenes: needs the boot scene and at least one level";
  engine_->SetSceneList(std::move(list));
  return {};
}

bool GameApp::StepOnce(float dt) {
  const platform::Scene* scene = engine_->activeScene();
  const bool afterBoot = scene && scene->buildIndex() != 0;
  switch (window_->RunFrame(dt)) {
    case WindowLoop::FrameResult::Closed:
      return false;
    case WindowLoop::FrameResult::Idle:
      return true;  // in the background: no game frame
    case WindowLoop::FrameResult::Stepped:
      break;
  }
  ++frames_;
  // The start-up ends with the first frame of the scene after the boot.
  if (afterBoot && !longRun_) {
    platform::ConfigureHeapForLongRun();
    longRun_ = true;
    refreshFontsAt_ = frames_ + kFontRefreshFrames;
  }
  if (frames_ == refreshFontsAt_) fontRefresh_ = OffTheMainThread(platform::RefreshRememberedFontMatches);
  if (!engine_->lastLoadError.empty()) return false;
  if (options_.frames && frames_ >= *options_.frames) return false;
  return true;
}

int GameApp::LevelsCompleted() const {
  using framework::levels::SceneProgression;
  return engine_->prefs().GetInt(SceneProgression::kTotalFinishedScenesKey, 1) - finishedAtStart_;
}

bool GameApp::Frame(float dt) {
  // Once the first frame is on the screen: what the browser puts off for it,
  // the scene check and then the sounds (once the page has them).
  if (frames_ > 0 && SceneCheckFailed()) return false;
  if (frames_ > 0 && soundFiles_.valid() && SoundFilesSettled()) LoadSounds();
  // The bot waits with the game while the window is in the background.
  if (autoplay_ && !window_->paused() && !autoplay_->BeforeFrame()) {
    platform::Log::Error(autoplay_->failure());
    exitCode_ = 1;
    return false;
  }
  if (options_.levels && LevelsCompleted() >= *options_.levels) return false;
#ifdef POSEGAME_WITH_EDITOR
  if (edit_ && edit_->finished()) {
    exitCode_ = edit_->exitCode();
    return false;
  }
#endif
  if (StepOnce(dt)) return true;
  if (!engine_->lastLoadError.empty()) exitCode_ = 1;
  return false;
}

bool GameApp::SceneCheckFailed() {
  if (!sceneCheck_.valid()) return false;
  const std::string error = sceneCheck_.get();
  if (error.empty()) return false;
  platform::Log::Error(error);
  exitCode_ = 1;
  return true;
}

int GameApp::Run() {
  const float dt = options_.fixedDt.value_or(1.0f / 60.0f);
  platform::RunFrames([this, dt] { return Frame(dt); });
  return exitCode_;
}

}  // namespace app
