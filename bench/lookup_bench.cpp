// Look-ups by type: GetComponent<T> on an object with ten components (the
// one asked for added last) and FindObjectsOfType<T> over a scene of 1,000
// objects (five behaviours each, one in ten also carrying a T). Each runs
// beside the scan it replaced, a walk with dynamic_cast over the object's
// components or the scene's behaviours, kept here as the reference.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace {

using namespace platform;

template <int N>
class Filler : public Behaviour {};
class Wanted : public Behaviour {};

template <int N>
void RegisterFiller() {
  auto& registry = TypeRegistry::Instance();
  if (!registry.Find<Filler<N>>()) registry.Register<Filler<N>>("BenchFiller" + std::to_string(N));
}

template <int... N>
void AddFillers(GameObject& object, std::integer_sequence<int, N...>) {
  (object.AddComponent<Filler<N>>(), ...);
}

struct World {
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  Scene* scene = nullptr;
  GameObject* tenComponents = nullptr;

  World() {
    []<int... N>(std::integer_sequence<int, N...>) { (RegisterFiller<N>(), ...); }
    (std::make_integer_sequence<int, 9>());
    if (!TypeRegistry::Instance().Find<Wanted>()) TypeRegistry::Instance().Register<Wanted>("BenchWanted");
    scene = &engine->CreateScene("Bench", 1);
    // The transform, eight fillers and the wanted one: ten components.
    tenComponents = &scene->CreateObject("Ten");
    AddFillers(*tenComponents, std::make_integer_sequence<int, 8>());
    tenComponents->AddComponent<Wanted>();
    for (int i = 0; i < 1000; ++i) {
      GameObject& object = scene->CreateObject("Object");
      AddFillers(object, std::make_integer_sequence<int, 5>());
      if (i % 10 == 0) object.AddComponent<Wanted>();
    }
  }
};

World& TheWorld() {
  static World world;
  return world;
}

template <class T>
T* ScanComponents(const GameObject& object) {
  for (auto& c : object.components())
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

void BM_GetComponent_Indexed(benchmark::State& state) {
  const GameObject& object = *TheWorld().tenComponents;
  for (auto _ : state) benchmark::DoNotOptimize(object.GetComponent<Wanted>());
}
BENCHMARK(BM_GetComponent_Indexed);

void BM_GetComponent_ScanReference(benchmark::State& state) {
  const GameObject& object = *TheWorld().tenComponents;
  for (auto _ : state) benchmark::DoNotOptimize(ScanComponents<Wanted>(object));
}
BENCHMARK(BM_GetComponent_ScanReference);

void BM_FindObjectsOfType_Indexed(benchmark::State& state) {
  const Scene& scene = *TheWorld().scene;
  for (auto _ : state) {
    int found = 0;
    for (Wanted* w : scene.FindObjectsOfType<Wanted>()) found += w != nullptr;
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_FindObjectsOfType_Indexed);

void BM_FindObjectsOfType_ScanReference(benchmark::State& state) {
  const Scene& scene = *TheWorld().scene;
  for (auto _ : state) {
    int found = 0;
    for (Behaviour* b : scene.behaviours())
      if (dynamic_cast<Wanted*>(b)) ++found;
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_FindObjectsOfType_ScanReference);

}  // namespace

BENCHMARK_MAIN();
