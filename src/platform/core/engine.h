// The engine: owns the scenes, the time, the services (random, preferences,
// outside-SDK event log) and the systems that modules plug in (input,
// physics, tweens, UI, rendering), and runs one frame per Step() in the usual
// order: starts, fixed steps with triggers, pointer and UI events, Update,
// routines, tweens, LateUpdate, rendering, deferred destruction and scene
// loading.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/event_log.h"
#include "platform/base/prefs.h"
#include "platform/base/random.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_list.h"
#include "platform/core/time.h"

namespace platform {

/// A module's per-frame work, called by the engine at fixed points of a frame.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void FrameStart() {}
  virtual void FixedStep() {}
  virtual void PreUpdate() {}
  virtual void PostUpdate() {}
  virtual void LateFrame() {}
  virtual void Render() {}
  virtual void SceneUnloading(Scene&) {}
};

struct EngineOptions {
  std::filesystem::path dataDir;  // empty: in-memory preferences, no event log
  uint64_t seed = 0x5eed;
};

namespace detail {
std::size_t NextSystemKind();
}  // namespace detail

/// A dense number per system class, for the engine's table of systems.
template <class T>
std::size_t SystemKind() {
  static const std::size_t kind = detail::NextSystemKind();
  return kind;
}

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine of the running program (the most recently created live one),
  /// for code that has no object to reach it through; throws when there is
  /// none. Components reach theirs through Component::engine().
  static Engine& Current();
  static bool HasCurrent();

  const EngineOptions& options() const { return options_; }
  TimeState& time() { return time_; }
  Random& random() { return random_; }
  Prefs& prefs() { return prefs_; }
  EventLog& events() { return events_; }
  ShadowQuality shadowQuality = ShadowQuality::All;
  /// Size of the screen (the window's drawable area) in pixels.
  Vec2 screenSize{540, 960};

  /// Runs one frame of `deltaTime` unscaled seconds.
  void Step(float deltaTime);

  // --- scenes -------------------------------------------------------------
  void SetSceneList(SceneList list) { sceneList_ = std::move(list); }
  const SceneList& sceneList() const { return sceneList_; }
  int sceneCount() const { return int(sceneList_.size()); }
  /// Replaces the active scene with the scene of that build index after the
  /// current frame.
  void LoadScene(int buildIndex);
  /// Loads a scene list entry now (used at start-up); returns the error line.
  std::string LoadSceneNow(int buildIndex);
  /// Replaces the active scene by a new empty one, built by code (tests).
  Scene& CreateScene(std::string name = "Scene", int buildIndex = 0);
  /// Makes `scene` the active scene and wakes it.
  void SetActiveScene(std::unique_ptr<Scene> scene);
  Scene* activeScene() const { return active_.get(); }
  /// Objects that survive scene changes live here.
  Scene& persistentScene() { return *persistent_; }
  /// The loaded scenes, active scene first, then the persistent one; a small
  /// value so that per-frame look-ups allocate nothing.
  struct LoadedScenes {
    Scene* scenes[2] = {};
    size_t count = 0;
    Scene* const* begin() const { return scenes; }
    Scene* const* end() const { return scenes + count; }
  };
  LoadedScenes loadedScenes() const;
  void DontDestroyOnLoad(GameObject& root);
  /// Called when a scene load failed at run time (a broken file).
  std::string lastLoadError;
  /// A rule that scenes of the scene list must keep (a game's level rules):
  /// empty when `scene`, built but not woken, keeps it, otherwise one line
  /// naming the object and the problem.
  using SceneCheck = std::function<std::string(const Scene& scene)>;
  void AddSceneCheck(SceneCheck check) { sceneChecks_.push_back(std::move(check)); }
  /// Runs the checks on a scene built from `file`; the first failure as
  /// "file: problem", or empty.
  std::string CheckScene(const Scene& scene, const std::filesystem::path& file) const;

  // --- objects --------------------------------------------------------------
  /// Deep copy of `original` with all its components and field values;
  /// references inside the copied hierarchy point to the copies.
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject& Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent);
  /// Destruction happens at the end of the frame.
  void Destroy(GameObject& object);
  void Destroy(Component& component);

  // --- routines -------------------------------------------------------------
  RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
  /// A stopped routine never resumes. Its frame (and its locals) goes at
  /// once; while routines run, at the end of the frame's routine pass or of
  /// the StartRoutine call whose routine runs.
  void StopRoutine(RoutineHandle handle);
  void StopRoutinesOf(const Behaviour& owner);
  size_t runningRoutineCount() const;

  // --- systems --------------------------------------------------------------
  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    const std::size_t kind = SystemKind<T>();
    if (kind >= byKind_.size()) byKind_.resize(kind + 1);
    if (!byKind_[kind]) byKind_[kind] = &ref;
    systems_.push_back(std::move(system));
    return ref;
  }
  /// The first system of class T that was added, or nullptr: one look-up.
  template <class T>
  T* GetSystem() const {
    const std::size_t kind = SystemKind<T>();
    return kind < byKind_.size() ? static_cast<T*>(byKind_[kind]) : nullptr;
  }

  /// Behaviours that became enabled and wait for Start.
  void QueueStart(Behaviour& behaviour);
  /// Runs OnGUI of every started, active behaviour (the render system calls
  /// it while it draws a frame).
  void CallOnGui();

 private:
  // A started routine. Kept by value in start order, so the per-frame pass
  // walks one array; entries are compacted after a frame that ended some.
  struct RunningRoutine {
    Routine::Handle handle;
    uint64_t id = 0;
    Ref<Behaviour> owner;
  };
  // A routine stopped while routines run, whose frame waits to be destroyed.
  struct StoppedRoutine {
    Routine::Handle handle;
    Ref<Behaviour> owner;
  };
  void RunPendingStarts();
  template <class F>
  void ForEachBehaviour(const char* callback, F&& call);
  void ResumeRoutines();
  bool WaitIsOver(size_t index);
  void AfterLastResume(RunningRoutine& routine);
  bool RoutinesRun() const { return inRoutinePass_ || routineStarts_ > 0; }
  void Stop(RunningRoutine& routine);
  void DestroyStopped();
  void LogError(Routine::Handle handle, const Behaviour* owner);
  void End(RunningRoutine& routine);
  void FlushDestroys();
  void SwitchScene();
  GameObject& InstantiateImpl(const GameObject& original, Transform* parent, const Vec3* position,
                              const Quat* rotation);

  EngineOptions options_;
  TimeState time_;
  Random random_;
  Prefs prefs_;
  EventLog events_;
  SceneList sceneList_;
  std::vector<SceneCheck> sceneChecks_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::optional<int> pendingLoad_;
  // Within a scene, freed heap pages are handed back every this many frames:
  // the driver's blocks of a frame and of its first draws of a kind come and
  // go in the heap, and those freed amid live ones stay resident otherwise.
  // Each hand-back walks the heap's free blocks (some 0.1 ms, at most 2).
  static constexpr int kFramesBetweenHeapTrims = 30;
  int framesUntilHeapTrim_ = 0;  // see LoadSceneNow
  std::vector<Ref<Behaviour>> pendingStarts_;
  std::vector<Ref<GameObject>> pendingDestroyObjects_;
  std::vector<Ref<Component>> pendingDestroyComponents_;
  std::vector<RunningRoutine> routines_;
  bool routinesEnded_ = false;  // some entry has no handle any more
  // While routines run, any of them may be on the stack: a stop takes the
  // routine off the list at once and destroys its frame once none runs (the
  // end of the pass, of the outermost StartRoutine), so that nothing is
  // marked per resume.
  bool inRoutinePass_ = false;
  int routineStarts_ = 0;  // StartRoutine calls whose routine runs
  std::vector<StoppedRoutine> stopped_;
  // Routines started in this frame are at the end of the list from this
  // index on; their first waits end in a later frame.
  uint64_t lastStartFrame_ = UINT64_MAX;
  size_t firstStartedThisFrame_ = 0;
  uint64_t nextRoutineId_ = 1;
  double fixedAccumulator_ = 0;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::vector<EngineSystem*> byKind_;  // by SystemKind<T>()
  Engine* previous_ = nullptr;
};

}  // namespace platform
