// Cost of the engine pieces in one frame of a pose level, without the game's
// behaviours, UI or rendering: four limbs solved by IK, four handles, four
// target zones and four limb volumes as trigger pairs on the fixed step,
// and either a drag under way (pointer picking and dispatch) or the
// completion glide (a move tween per handle started every frame, about 240
// running). Reports heap allocations per frame once warm; the target is none.
#include <benchmark/benchmark.h>

#include "common/alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "app/registration.h"
#include "platform/base/log.h"
#include "platform/core/camera.h"
#include "platform/ik/two_bone_ik.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/tween/tween.h"

namespace {

using namespace platform;
constexpr float kFrame = 1.0f / 60;

// Moves its handle in the camera's screen plane while dragged, keeping the
// grab offset: the work a dragging behaviour does each frame.
class BenchDragger : public Behaviour {
 public:
  Camera* camera = nullptr;
  void OnMouseDown() override {
    depth = camera->WorldToScreenPoint(transform().position()).z;
    offset = transform().position() - camera->ScreenToWorldPoint({Input::mousePosition(), depth});
  }
  void OnMouseDrag() override {
    Vec3 p = camera->ScreenToWorldPoint({Input::mousePosition(), depth});
    transform().SetPosition({p.x + offset.x, p.y + offset.y, transform().position().z});
  }

 private:
  float depth = 0;
  Vec3 offset{0};
};

class ZoneCounter : public Behaviour {
 public:
  int inside = 0;
  void OnTriggerEnter(Collider&) override { ++inside; }
  void OnTriggerExit(Collider&) override { --inside; }
};

struct Level {
  std::unique_ptr<Engine> engine;
  Camera* camera = nullptr;
  Transform* handles[4] = {};
  Transform* hands[4] = {};
  Vec3 zones[4];

  Level() {
    app::RegisterAllComponents();
    auto& registry = TypeRegistry::Instance();
    if (!registry.Find<BenchDragger>()) registry.Register<BenchDragger>("BenchDragger");
    if (!registry.Find<ZoneCounter>()) registry.Register<ZoneCounter>("ZoneCounter");
    engine = std::make_unique<Engine>();
    InputSystem::Of(*engine);
    PhysicsSystem::Of(*engine);
    TweenSystem::Of(*engine);
    IKSystem::Of(*engine);

    Scene& scene = engine->CreateScene("Bench", 1);
    GameObject& cam = scene.CreateObject("Camera");
    cam.transform().SetPosition({0, 0, 10});
    camera = &cam.AddComponent<Camera>();
    GameObject& body = scene.CreateObject("Body");
    const Vec3 shoulders[4] = {{-0.5f, 1, 0}, {0.5f, 1, 0}, {-0.3f, -0.5f, 0}, {0.3f, -0.5f, 0}};
    for (int i = 0; i < 4; ++i) {
      Vec3 out(i % 2 ? 1.0f : -1.0f, i < 2 ? 0.0f : -1.0f, 0);
      GameObject& root = scene.CreateObject("Root", &body.transform());
      root.transform().SetPosition(shoulders[i]);
      GameObject& middle = scene.CreateObject("Middle", &root.transform());
      middle.transform().SetLocalPosition(glm::normalize(out) * 0.8f);
      GameObject& end = scene.CreateObject("End", &middle.transform());
      end.transform().SetLocalPosition(glm::normalize(out) * 0.8f);
      hands[i] = &end.transform();

      GameObject& handle = scene.CreateObject("Handle");
      handle.transform().SetPosition(end.transform().position());
      handle.AddComponent<SphereCollider>().radius = 0.25f;
      handle.AddComponent<BenchDragger>().camera = camera;
      handles[i] = &handle.transform();

      GameObject& hint = scene.CreateObject("Hint", &body.transform());
      hint.transform().SetPosition(shoulders[i] + Vec3(0, 0, 1));
      auto& ik = root.AddComponent<TwoBoneIK>();
      ik.root = &root.transform();
      ik.middle = &middle.transform();
      ik.end = &end.transform();
      ik.target = &handle.transform();
      ik.hint = &hint.transform();

      GameObject& volume = scene.CreateObject("Volume");
      volume.transform().SetPosition(shoulders[i]);
      auto& sphere = volume.AddComponent<SphereCollider>();
      sphere.radius = 1.6f;
      sphere.isTrigger = true;

      zones[i] = shoulders[i] + (end.transform().position() - shoulders[i]) * 0.7f + Vec3(0, 0.3f, 0);
      GameObject& zone = scene.CreateObject("Zone");
      zone.transform().SetPosition(zones[i]);
      zone.AddComponent<BoxCollider>().isTrigger = true;
      zone.AddComponent<ZoneCounter>();
    }
    scene.WakeUp();
    for (int i = 0; i < 10; ++i) engine->Step(kFrame);
  }
  Vec2 ScreenOf(Vec3 world) const { return Vec2(camera->WorldToScreenPoint(world)); }
};

template <class Frame>
void Measure(benchmark::State& state, Level& level, Frame&& frame) {
  for (int i = 0; i < 240; ++i) frame();  // warm: pools and buffers at size
  long long allocations = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    long long before = bench::Allocations();
    frame();
    allocations += bench::Allocations() - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0;
  state.counters["tweens"] = double(Tweens::ActiveCount());
  // 1 when every limb end sits on its handle (a check that the work was done).
  bool reached = true;
  for (int i = 0; i < 4; ++i)
    reached = reached && glm::distance(level.hands[i]->position(), level.handles[i]->position()) < 0.01f;
  state.counters["limbs_on_handles"] = reached ? 1 : 0;
}

void BM_PiecesFrameWhileDragging(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Warning);
  Level level;
  InputSystem& input = InputSystem::Of(*level.engine);
  Vec2 a = level.ScreenOf(level.handles[0]->position());
  Vec2 b = level.ScreenOf(level.handles[0]->position() + Vec3(0.3f, 0.4f, 0));
  input.PointerDown(a);
  level.engine->Step(kFrame);
  int frame = 0;
  Measure(state, level, [&] {
    float t = float(frame++ % 60) / 59;
    float s = t < 0.5f ? t * 2 : 2 - t * 2;
    input.PointerMove(a + (b - a) * s);
    level.engine->Step(kFrame);
  });
}
BENCHMARK(BM_PiecesFrameWhileDragging)->Unit(benchmark::kMicrosecond);

void BM_PiecesFrameWhileGlidingOntoZones(benchmark::State& state) {
  Log::SetConsoleLevel(LogLevel::Warning);
  Level level;
  Measure(state, level, [&] {
    for (int i = 0; i < 4; ++i) Tweens::Move(*level.handles[i], level.zones[i], 1.0f);
    level.engine->Step(kFrame);
  });
}
BENCHMARK(BM_PiecesFrameWhileGlidingOntoZones)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
