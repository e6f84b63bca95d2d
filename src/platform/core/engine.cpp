#include "platform/core/engine.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "platform/base/heap.h"
#include "platform/base/json_file.h"
#include "platform/base/log.h"
#include "platform/core/scene_loader.h"

namespace platform {
namespace {
Engine* g_current = nullptr;
// Timed waits compare accumulated float frame times; this slack keeps a wait
// of 0.25 s at 60 fps from slipping a frame through rounding.
constexpr double kTimeSlack = 1e-6;
// Frames longer than this run at most this many fixed steps, as engines do to
// avoid a spiral of catch-up work after a stall.
constexpr int kMaxFixedStepsPerFrame = 8;
}  // namespace

std::size_t detail::NextSystemKind() {
  static std::size_t next = 0;
  return next++;
}

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      prefs_(options_.dataDir.empty() ? std::filesystem::path() : options_.dataDir / "prefs.json"),
      events_(options_.dataDir.empty() ? std::filesystem::path() : options_.dataDir / "events.jsonl"),
      previous_(g_current) {
  g_current = this;
  persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
  persistent_->WakeUp();
}

Engine::~Engine() {
  g_current = this;
  active_.reset();
  persistent_.reset();
  for (size_t i = 0; i < routines_.size(); ++i)
    if (Routine::Handle h = std::exchange(routines_[i].handle, {})) h.destroy();
  routines_.clear();
  DestroyStopped();
  byKind_.clear();
  systems_.clear();
  g_current = previous_;
}

Engine& Engine::Current() {
  if (!g_current) throw std::logic_error("no engine is running: Engine::Current() before an engine was made");
  return *g_current;
}
bool Engine::HasCurrent() { return g_current != nullptr; }

Engine::LoadedScenes Engine::loadedScenes() const {
  LoadedScenes scenes;
  if (active_) scenes.scenes[scenes.count++] = active_.get();
  scenes.scenes[scenes.count++] = persistent_.get();
  return scenes;
}

void Engine::DontDestroyOnLoad(GameObject& root) { persistent_->Adopt(root); }

Scene& Engine::CreateScene(std::string name, int buildIndex) {
  SetActiveScene(std::make_unique<Scene>(*this, std::move(name), buildIndex));
  return *active_;
}

void Engine::SetActiveScene(std::unique_ptr<Scene> scene) {
  if (active_) {
    for (auto& s : systems_) s->SceneUnloading(*active_);
    active_.reset();
  }
  pendingStarts_.erase(std::remove_if(pendingStarts_.begin(), pendingStarts_.end(), [](auto& r) { return !r; }),
                       pendingStarts_.end());
  active_ = std::move(scene);
}

void Engine::LoadScene(int buildIndex) { pendingLoad_ = buildIndex; }

std::string Engine::LoadSceneNow(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount())
    return "scene build index " + std::to_string(buildIndex) + " is outside the scene list (" +
           std::to_string(sceneCount()) + " scenes)";
  auto scene = std::make_unique<Scene>(*this, sceneList_.NameOf(buildIndex), buildIndex);
  std::string error = SceneLoader(*scene, sceneList_.roots()).LoadFile(sceneList_.PathOf(buildIndex));
  if (error.empty()) error = CheckScene(*scene, sceneList_.PathOf(buildIndex));
  if (!error.empty()) return OneLine(error);
  SetActiveScene(std::move(scene));
  active_->WakeUp();
  // The scene replaced and the files parsed for this one leave free heap
  // pages behind; the next scene may never need them. They are handed back
  // at the start of the scene's second frame, so that its first frame is
  // not held back by it.
  framesUntilHeapTrim_ = 2;
  return {};
}

std::string Engine::CheckScene(const Scene& scene, const std::filesystem::path& file) const {
  for (const SceneCheck& check : sceneChecks_)
    if (std::string problem = check(scene); !problem.empty()) return file.string() + ": " + problem;
  return {};
}

void Engine::SwitchScene() {
  int index = *pendingLoad_;
  pendingLoad_.reset();
  std::string error = LoadSceneNow(index);
  if (!error.empty()) {
    Log::Error(error);
    lastLoadError = error;
  }
}

void Engine::QueueStart(Behaviour& behaviour) { pendingStarts_.emplace_back(&behaviour); }

void Engine::RunPendingStarts() {
  // Start may enable further behaviours; they start in the same pass.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Behaviour* b = pendingStarts_[i].Get();
    if (b) b->RunStart();
  }
  // Behaviours disabled before their Start keep waiting for it.
  std::erase_if(pendingStarts_, [](const Ref<Behaviour>& r) {
    Behaviour* b = r.Get();
    return !b || b->started() || b->enableCalled();
  });
}

template <class F>
void Engine::ForEachBehaviour(const char* callback, F&& call) {
  for (Scene* scene : {persistent_.get(), active_.get()}) {
    if (!scene || !scene->isLive()) continue;
    auto& list = scene->behaviours();
    // Indexes, not iterators: callbacks may add behaviours; those wait for Start.
    for (size_t i = 0; i < list.size(); ++i) {
      Behaviour* b = list[i];
      if (!b || !b->running()) continue;
      try {
        call(*b);
      } catch (...) {
        LogCallbackException(callback, *b);
      }
    }
  }
}

void Engine::Step(float deltaTime) {
  g_current = this;
  time_.unscaledDeltaTime = deltaTime;
  time_.deltaTime = deltaTime * time_.timeScale;
  time_.unscaledTime += deltaTime;
  time_.time += time_.deltaTime;
  ++time_.frameCount;

  if (framesUntilHeapTrim_ > 0 && --framesUntilHeapTrim_ == 0) {
    ReturnFreedHeapPages();
    framesUntilHeapTrim_ = kFramesBetweenHeapTrims;
  }
  if (active_ && !active_->isLive()) active_->WakeUp();
  RunPendingStarts();
  for (auto& s : systems_) s->FrameStart();

  fixedAccumulator_ += time_.deltaTime;
  for (int steps = 0; fixedAccumulator_ + kTimeSlack >= time_.fixedDeltaTime; ++steps) {
    if (steps == kMaxFixedStepsPerFrame) {
      fixedAccumulator_ = 0;
      break;
    }
    fixedAccumulator_ -= time_.fixedDeltaTime;
    ForEachBehaviour("FixedUpdate", [](Behaviour& b) { b.FixedUpdate(); });
    for (auto& s : systems_) s->FixedStep();
  }

  for (auto& s : systems_) s->PreUpdate();
  ForEachBehaviour("Update", [](Behaviour& b) { b.Update(); });
  ResumeRoutines();
  for (auto& s : systems_) s->PostUpdate();
  ForEachBehaviour("LateUpdate", [](Behaviour& b) { b.LateUpdate(); });
  for (auto& s : systems_) s->LateFrame();
  for (auto& s : systems_) s->Render();

  FlushDestroys();
  if (pendingLoad_) SwitchScene();
}

void Engine::CallOnGui() {
  ForEachBehaviour("OnGUI", [](Behaviour& b) { b.OnGUI(); });
}

// --- objects ------------------------------------------------------------------

namespace {
class CopyMap : public CloneMap {
 public:
  std::map<const Object*, Object*> map;
  Object* Map(Object* original) const override {
    auto it = map.find(original);
    return it == map.end() ? original : it->second;
  }
};

GameObject& CloneTree(Scene& staging, const GameObject& original, Transform* parent, CopyMap& map,
                      std::vector<std::pair<const Component*, Component*>>& pairs) {
  GameObject& copy = staging.CreateObject(original.name(), parent);
  map.map[&original] = &copy;
  map.map[&original.transform()] = &copy.transform();
  Transform& t = copy.transform();
  t.SetLocalPosition(original.transform().localPosition());
  t.SetLocalRotation(original.transform().localRotation());
  t.SetLocalScale(original.transform().localScale());
  copy.SetActive(original.activeSelf());
  for (auto& c : original.components()) {
    if (c.get() == &original.transform()) continue;
    Component& cc = copy.AddComponent(c->Type());
    if (const Behaviour* b = c->AsBehaviour()) cc.AsBehaviour()->SetEnabled(b->enabled());
    map.map[c.get()] = &cc;
    pairs.emplace_back(c.get(), &cc);
  }
  for (Transform* child : original.transform().children()) CloneTree(staging, child->gameObject(), &t, map, pairs);
  return copy;
}
}  // namespace

GameObject& Engine::Instantiate(const GameObject& original, Transform* parent) {
  return InstantiateImpl(original, parent, nullptr, nullptr);
}

GameObject& Engine::Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
  return InstantiateImpl(original, parent, &position, &rotation);
}

GameObject& Engine::InstantiateImpl(const GameObject& original, Transform* parent, const Vec3* position,
                                    const Quat* rotation) {
  Scene& scene = parent ? parent->gameObject().scene() : (active_ ? *active_ : *persistent_);
  // The copy is built in a scene that is not live, so nothing wakes before
  // every field is set; then it moves over and wakes like a new object.
  Scene staging(*this, "staging", -2);
  CopyMap map;
  std::vector<std::pair<const Component*, Component*>> pairs;
  GameObject& copy = CloneTree(staging, original, nullptr, map, pairs);
  for (const auto& pair : pairs) {
    const Component& from = *pair.first;
    Component& to = *pair.second;
    from.Type().ForEachField([&](const FieldInfo& f) { f.copy(to, from, map); });
  }

  scene.AddInstantiated(staging, copy, parent);
  Transform& t = copy.transform();
  if (position) t.SetPosition(*position);
  if (rotation) t.SetRotation(*rotation);
  if (scene.isLive() && copy.activeInHierarchy()) scene.Activate(copy);
  return copy;
}

void Engine::Destroy(GameObject& object) {
  if (object.MarkDestroyPending()) pendingDestroyObjects_.emplace_back(&object);
}

void Engine::Destroy(Component& component) { pendingDestroyComponents_.emplace_back(&component); }

void Engine::FlushDestroys() {
  // OnDestroy may destroy more; keep going until nothing is pending.
  while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
    auto components = std::move(pendingDestroyComponents_);
    pendingDestroyComponents_.clear();
    for (auto& c : components)
      if (Component* comp = c.Get()) comp->gameObject().scene().Remove(*comp);
    auto objects = std::move(pendingDestroyObjects_);
    pendingDestroyObjects_.clear();
    for (auto& o : objects)
      if (GameObject* go = o.Get()) go->scene().Remove(*go);
  }
  for (Scene* s : {persistent_.get(), active_.get()})
    if (s) s->Compact();
}

// --- routines -------------------------------------------------------------------

RoutineHandle Engine::StartRoutine(Behaviour& owner, Routine routine) {
  if (!routine) return {};
  if (!owner.gameObject().activeInHierarchy()) {
    Log::Warning("routine not started: '" + owner.gameObject().Path() + "' is inactive");
    return {};
  }
  Routine::Handle h = routine.Release();
  const uint64_t id = nextRoutineId_++;
  const size_t index = routines_.size();
  routines_.push_back({h, id, &owner});
  if (lastStartFrame_ != time_.frameCount) {
    lastStartFrame_ = time_.frameCount;
    firstStartedThisFrame_ = index;
  }
  ++routineStarts_;
  h.resume();
  --routineStarts_;
  // Ended in its first run: not running any more, whatever runs beneath.
  if (routines_[index].handle && h.done()) AfterLastResume(routines_[index]);
  if (!RoutinesRun()) DestroyStopped();
  return RoutineHandle{id};
}

void Engine::LogError(Routine::Handle h, const Behaviour* owner) {
  auto& promise = h.promise();
  if (!promise.error) return;
  std::exception_ptr error = std::exchange(promise.error, nullptr);
  try {
    std::rethrow_exception(error);
  } catch (...) {
    LogCurrentException("a routine of " + (owner ? owner->Type().name + " on '" + owner->gameObject().Path() + "'"
                                                 : std::string("a destroyed behaviour")));
  }
}

void Engine::AfterLastResume(RunningRoutine& r) {
  LogError(r.handle, r.owner.Get());
  End(r);
}

void Engine::End(RunningRoutine& r) {
  // Cleared before the frame goes: its locals' destructors may stop routines.
  Routine::Handle h = std::exchange(r.handle, {});
  routinesEnded_ = true;
  h.destroy();
}

void Engine::Stop(RunningRoutine& r) {
  if (!RoutinesRun()) return End(r);
  stopped_.push_back({std::exchange(r.handle, {}), r.owner});
  routinesEnded_ = true;
}

void Engine::DestroyStopped() {
  // Destroying a frame may stop more routines.
  while (!stopped_.empty()) {
    StoppedRoutine s = stopped_.back();
    stopped_.pop_back();
    LogError(s.handle, s.owner.Get());
    s.handle.destroy();
  }
}

// Whether a wait other than a frame's is over; if so, the routine holds a
// frame wait again.
bool Engine::WaitIsOver(size_t index) {
  RoutineWait& w = routines_[index].handle.promise().wait;
  bool over = false;
  switch (w.kind) {
    case RoutineWait::Kind::Frame:
      return true;
    case RoutineWait::Kind::ScaledTime:
      over = time_.time + kTimeSlack >= w.until;
      break;
    case RoutineWait::Kind::RealTime:
      over = time_.unscaledTime + kTimeSlack >= w.until;
      break;
    case RoutineWait::Kind::Condition:
      try {
        over = !w.condition || w.condition();
      } catch (...) {
        const Behaviour* owner = routines_[index].owner.Get();
        LogCurrentException("a routine's wait condition on '" + (owner ? owner->gameObject().Path() : "?") + "'");
        if (routines_[index].handle) End(routines_[index]);
        return false;
      }
      if (!routines_[index].handle) return false;  // it stopped its own routine
      break;
  }
  if (over) w.Clear();
  return over;
}

void Engine::ResumeRoutines() {
  // No look-up of the owners here: deactivating one (SetActive, or a move
  // under an inactive parent) and removing one (Destroy, a scene's
  // unloading) stop its routines there and then. Routines started in this
  // frame, before now or during the pass, wait for the next one.
  const size_t count = lastStartFrame_ == time_.frameCount ? firstStartedThisFrame_ : routines_.size();
  inRoutinePass_ = true;
  for (size_t i = 0; i < count; ++i) {
    Routine::Handle h = routines_[i].handle;
    if (!h) continue;
    if (h.promise().wait.kind != RoutineWait::Kind::Frame) [[unlikely]]
      if (!WaitIsOver(i)) continue;
    h.resume();
    // Unless it stopped itself first: then it waits in `stopped_`.
    if (h.done() && routines_[i].handle) [[unlikely]]
      AfterLastResume(routines_[i]);
  }
  inRoutinePass_ = false;
  DestroyStopped();
  if (routinesEnded_) {
    std::erase_if(routines_, [](const RunningRoutine& r) { return !r.handle; });
    routinesEnded_ = false;
  }
}

void Engine::StopRoutine(RoutineHandle handle) {
  if (!handle) return;
  for (RunningRoutine& r : routines_) {
    if (r.id != handle.id) continue;
    if (r.handle) Stop(r);
    return;
  }
}

void Engine::StopRoutinesOf(const Behaviour& owner) {
  // By index: a frame destroyed here may start or stop other routines.
  for (size_t i = 0; i < routines_.size(); ++i)
    if (routines_[i].handle && routines_[i].owner.Get() == &owner) Stop(routines_[i]);
}

size_t Engine::runningRoutineCount() const {
  return size_t(
      std::count_if(routines_.begin(), routines_.end(), [](const RunningRoutine& r) { return bool(r.handle); }));
}

// --- time -------------------------------------------------------------------------

float Time::DeltaTime() { return Engine::Current().time().deltaTime; }
float Time::UnscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
double Time::TimeSinceStart() { return Engine::Current().time().time; }
double Time::UnscaledTime() { return Engine::Current().time().unscaledTime; }
uint64_t Time::FrameCount() { return Engine::Current().time().frameCount; }
float Time::FixedDeltaTime() { return Engine::Current().time().fixedDeltaTime; }

}  // namespace platform
