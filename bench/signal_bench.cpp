// Cost of firing a signal to 1, 10 and 100 receivers, beside a plain loop
// over std::function and Boost.Signals2, and of injecting a behaviour with
// five injection points. Allocations per fire are counted.
#include <benchmark/benchmark.h>

#include "common/alloc_counter.h"

#include <atomic>
#include <boost/signals2.hpp>
#include <cstdlib>
#include <functional>
#include <new>
#include <vector>

#include "app/engine_setup.h"
#include "framework/di/mono_di.h"
#include "framework/signals/signal_bus.h"

namespace {

// Delivers the same Tick to the same Receiver method through a SignalBus, a vector of
// std::function and a Boost signal, so the three timings differ by their dispatch. Each benchmark
// builds its own engine and scene to hold the receivers, connects them before the timed loop and
// fires once per iteration. A separate benchmark times repeated injection into FivePoints from the
// list MonoDI supplies. Allocations are counted for the SignalBus alone.
struct Tick : framework::signals::ISignal {
  int value = 1;
};

struct Receiver : platform::Behaviour {
  long sum = 0;
  void OnTick(Tick t) { sum += t.value; }
};

// The scene pointer is borrowed from the engine and is valid only while this object lives. It is
// set in the constructor body because the engine must exist first.
struct BenchEngine {
  BenchEngine() : engine(app::CreateEngine({})) { scene = &engine->CreateScene("bench"); }
  std::unique_ptr<platform::Engine> engine;
  platform::Scene* scene;
};

void BM_SignalBusFire(benchmark::State& state) {
  BenchEngine e;
  // Declared after the engine, so the bus is destroyed while the receivers it was given still
  // exist.
  framework::signals::SignalBus bus;
  std::vector<Receiver*> receivers;
  for (int i = 0; i < state.range(0); ++i) {
    auto& r = e.scene->CreateObject("r").AddComponent<Receiver>();
    bus.Sub<&Receiver::OnTick>(&r);
    receivers.push_back(&r);
  }
  // Taken after all subscriptions, so their allocations stay out of the count. The difference is
  // divided by iterations, not receivers: 2,000 allocations over 1,000 iterations would report 2
  // per fire.
  size_t before = bench::Allocations();
  for (auto _ : state) {
    bus.Fire(Tick{});
    benchmark::ClobberMemory();
  }
  state.counters["allocs/fire"] =
      benchmark::Counter(double(bench::Allocations() - before) / double(state.iterations()));
  // front() needs at least one receiver, which the smallest argument, 1, provides.
  benchmark::DoNotOptimize(receivers.front()->sum);
}
BENCHMARK(BM_SignalBusFire)->Arg(1)->Arg(10)->Arg(100);

void BM_PlainFunctionLoop(benchmark::State& state) {
  BenchEngine e;
  std::vector<std::function<void(Tick)>> callbacks;
  std::vector<Receiver*> receivers;
  for (int i = 0; i < state.range(0); ++i) {
    auto& r = e.scene->CreateObject("r").AddComponent<Receiver>();
    // r is a reference, so the capture refers to the component itself and remains valid after the
    // loop pass ends.
    callbacks.push_back([&r](Tick t) { r.OnTick(t); });
    receivers.push_back(&r);
  }
  for (auto _ : state) {
    Tick tick;
    for (auto& cb : callbacks) cb(tick);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(receivers.front()->sum);
}
BENCHMARK(BM_PlainFunctionLoop)->Arg(1)->Arg(10)->Arg(100);

void BM_BoostSignals2(benchmark::State& state) {
  BenchEngine e;
  boost::signals2::signal<void(Tick)> signal;
  std::vector<Receiver*> receivers;
  for (int i = 0; i < state.range(0); ++i) {
    auto& r = e.scene->CreateObject("r").AddComponent<Receiver>();
    // Dropping the returned connection does not disconnect the slot; it stays connected until the
    // signal is destroyed.
    signal.connect([&r](Tick t) { r.OnTick(t); });
    receivers.push_back(&r);
  }
  for (auto _ : state) {
    signal(Tick{});
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(receivers.front()->sum);
}
BENCHMARK(BM_BoostSignals2)->Arg(1)->Arg(10)->Arg(100);

// Empty but distinct types, so that injection points can be told apart by type alone.
struct S1 : platform::Behaviour {};
struct S2 : platform::Behaviour {};
struct FivePoints : framework::di::InjectedMono {
  platform::Ref<S1> a;
  platform::Ref<S2> b;
  platform::Ref<S1> c;
  platform::Ref<S2> d;
  platform::Ref<S1> e;
  // Ties each field to its name and injection marker: a, b and e use In, c uses Get and d uses
  // GetChild.
  static void Reflect(platform::TypeBuilder<FivePoints>& t) {
    t.Base<framework::di::InjectedMono>();
    t.Field("a", &FivePoints::a, framework::di::In{});
    t.Field("b", &FivePoints::b, framework::di::In{});
    t.Field("c", &FivePoints::c, framework::di::Get{});
    t.Field("d", &FivePoints::d, framework::di::GetChild{});
    t.Field("e", &FivePoints::e, framework::di::In{});
  }
};

void BM_InjectFivePoints(benchmark::State& state) {
  platform::TypeRegistry::Instance().Register<FivePoints>("BenchFivePoints");
  BenchEngine e;
  auto& system = e.scene->CreateObject("System");
  system.AddComponent<framework::di::MonoDI>();
  // These plain behaviours match none of the S1 or S2 fields and sit ahead of the two components
  // that do.
  for (int i = 0; i < 4; ++i) system.AddComponent<platform::Behaviour>();
  system.AddComponent<S1>();
  system.AddComponent<S2>();
  auto& target = e.scene->CreateObject("Target").AddComponent<FivePoints>();
  // The engine runs one frame with the whole scene in place before MonoDI's instance and list are
  // read.
  e.engine->Step(1.0f / 60);
  framework::di::GeneralInstaller installer;
  const auto& list = framework::di::MonoDI::Instance()->toInject();
  for (auto _ : state) {
    // The list is fetched once outside the loop, so only Inject is timed. The target is the same
    // each time, so every pass after the first injects an object that has been through it already.
    installer.Inject(target, list);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_InjectFivePoints);

}  // namespace

BENCHMARK_MAIN();
