// The signal bus: order, duplicates, failing and dead receivers, copies per
// receiver, nested fires, subscriptions during a fire, UnSub.
#include <gtest/gtest.h>

#include "common/harness.h"
#include "framework/signals/signal_bus.h"

using framework::signals::ISignal;
using framework::signals::SignalBus;

namespace {

// Pins down how the signal bus delivers a signal to its subscribers. The tests subscribe lambdas
// that append to a shared call list, or methods of scene components that can be destroyed, then
// fire and compare what was recorded. Error cases also read the test engine's log, since a
// receiver's exception ends up there and not at the caller of Fire.
struct Ping : ISignal {
  int value = 0;
};
struct Pong : ISignal {};

struct Receiver : platform::Behaviour {
  std::vector<int> seen;
  void OnPing(Ping p) { seen.push_back(p.value); }
};

static_assert(!framework::signals::Signal<int>, "only ISignal types are signals");

struct SignalBusTest : ::testing::Test {
  testing_support::TestEngine t;
  SignalBus bus;
  std::vector<std::string> calls;
};

TEST_F(SignalBusTest, FireWithoutSubscribersCallsNothingAndLeavesAnEmptyList) {
  // Fire returns the bus itself, which is what allows calls to be chained.
  EXPECT_EQ(&bus.Fire(Ping{}), &bus);
  EXPECT_EQ(bus.SubscriptionCount<Ping>(), 0u);
}

TEST_F(SignalBusTest, ReceiversRunInOrderTwiceWhenSubscribedTwiceAndAFailureIsContained) {
  bus.Sub<Ping>([&](Ping) { calls.push_back("first"); })
      .Sub<Ping>([&](Ping) {
        calls.push_back("second");
        throw std::runtime_error("receiver failed");
      })
      .Sub<Ping>([&](Ping) { calls.push_back("third"); });
  auto twice = [&](Ping) { calls.push_back("twice"); };
  bus.Sub<Ping>(twice).Sub<Ping>(twice);
  bus.Fire(Ping{});
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third", "twice", "twice"}));
  // One throw gives one error entry, and the receivers after the failing one have still run.
  EXPECT_EQ(t.log().Count(platform::LogLevel::Error), 1);
}

TEST_F(SignalBusTest, EachReceiverGetsItsOwnCopy) {
  std::vector<int> seen;
  bus.Sub<Ping>([&](Ping p) {
    seen.push_back(p.value);
    // Changes only this receiver's copy; the next one must still see 5.
    p.value = 99;
  });
  bus.Sub<Ping>([&](Ping p) { seen.push_back(p.value); });
  // The empty inner braces initialise the ISignal base, and 5 goes to value.
  bus.Fire(Ping{{}, 5});
  EXPECT_EQ(seen, (std::vector<int>{5, 5}));
}

TEST_F(SignalBusTest, NestedFireCompletesBeforeTheNextReceiver) {
  bus.Sub<Pong>([&](Pong) { calls.push_back("pong"); });
  bus.Sub<Ping>([&](Ping) {
    calls.push_back("ping1");
    bus.Fire(Pong{});
  });
  bus.Sub<Ping>([&](Ping) { calls.push_back("ping2"); });
  bus.Fire(Ping{});
  EXPECT_EQ(calls, (std::vector<std::string>{"ping1", "pong", "ping2"}));
}

TEST_F(SignalBusTest, SubscribingDuringAFireTakesEffectFromTheNextFire) {
  bus.Sub<Ping>([&](Ping) {
    calls.push_back("outer");
    // Each run of the outer receiver adds one more subscription. The second fire therefore calls
    // the one added by the first, while the one it adds itself has to wait for a third.
    bus.Sub<Ping>([&](Ping) { calls.push_back("late"); });
  });
  bus.Fire(Ping{});
  EXPECT_EQ(calls, (std::vector<std::string>{"outer"}));
  bus.Fire(Ping{});
  EXPECT_EQ(calls, (std::vector<std::string>{"outer", "outer", "late"}));
}

TEST_F(SignalBusTest, DestroyedReceiversArePassedOverAndUnSubRemovesTheFirstMatch) {
  auto& scene = t.NewScene();
  auto& alive = scene.CreateObject("Alive").AddComponent<Receiver>();
  auto& doomed = scene.CreateObject("Doomed").AddComponent<Receiver>();
  // The doomed receiver sits between two entries of the living one, so delivery has to get past it
  // to reach the second.
  bus.Sub(&alive, &Receiver::OnPing).Sub(&doomed, &Receiver::OnPing).Sub(&alive, &Receiver::OnPing);
  t.engine().Destroy(doomed.gameObject());
  t.Step();
  bus.Fire(Ping{{}, 1});
  EXPECT_EQ(alive.seen, (std::vector<int>{1, 1}));
  // Removes one of the two entries, so the value 2 arrives once where 1 arrived twice.
  bus.UnSub(&alive, &Receiver::OnPing);
  bus.Fire(Ping{{}, 2});
  EXPECT_EQ(alive.seen, (std::vector<int>{1, 1, 2}));
  bus.UnSub(&alive, &Receiver::OnPing).UnSub(&alive, &Receiver::OnPing);  // none left: no effect
  bus.Fire(Ping{{}, 3});
  EXPECT_EQ(alive.seen, (std::vector<int>{1, 1, 2}));

  // The same with the operation named at compile time.
  bus.Sub<&Receiver::OnPing>(&alive).Sub<&Receiver::OnPing>(&alive);
  // Two subscriptions less one removal leave one, so 4 is seen once.
  bus.UnSub<&Receiver::OnPing>(&alive);
  bus.Fire(Ping{{}, 4});
  EXPECT_EQ(alive.seen, (std::vector<int>{1, 1, 2, 4}));
}

// Kept out of line so that the function has a stack frame of its own, whose name the recorded
// trace can show.
[[gnu::noinline]] void FailDeepInside() { throw std::runtime_error("receiver failed"); }

struct Failing : platform::Behaviour {
  void OnPing(Ping) { FailDeepInside(); }
};

TEST_F(SignalBusTest, AFailureIsLoggedWithWhereItWasThrownTheReceiverAndTheSignal) {
  auto& receiver = t.NewScene().CreateObject("Menu").AddComponent<Failing>();
  bus.Sub(&receiver, &Failing::OnPing);
  bus.Fire(Ping{});
  ASSERT_EQ(t.log().Count(platform::LogLevel::Error), 1);
  const std::string& line = t.log().Entries().back().text;
  EXPECT_NE(line.find("signal (anonymous namespace)::Ping"), std::string::npos) << line;
  EXPECT_NE(line.find("on 'Menu'"), std::string::npos) << line;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)  // where traces are recorded
  EXPECT_NE(line.find("FailDeepInside"), std::string::npos) << line;
#endif
}

TEST_F(SignalBusTest, ASubscriptionBoundToNoReceiverIsPassedOverQuietly) {
  Receiver* none = nullptr;
  // Three ways to bind nothing: a null receiver with the method passed as an argument, the same
  // with the method as a template argument, and an empty std::function. Calling the last would
  // throw std::bad_function_call, so the empty log shows that it was not called.
  bus.Sub(none, &Receiver::OnPing).Sub<&Receiver::OnPing>(none).Sub<Ping>(std::function<void(Ping)>());
  bus.Sub<Ping>([&](Ping) { calls.push_back("bound"); });
  bus.Fire(Ping{});
  EXPECT_EQ(calls, (std::vector<std::string>{"bound"}));
  EXPECT_TRUE(t.log().Entries().empty());
}

TEST_F(SignalBusTest, ClearingTheBusFromInsideAReceiverEndsTheDeliverySafely) {
  // Clear and Dispose must behave alike here, and the bus must accept subscriptions again after
  // either.
  for (bool dispose : {false, true}) {
    calls.clear();
    bus.Sub<Ping>([&](Ping) {
      calls.push_back("clears");
      // Removes the subscription whose lambda is running. The next line still uses its captures,
      // so the bus has to keep the callable alive until it returns.
      dispose ? bus.Dispose() : bus.Clear();
      // Subscribed to the emptied list during the fire, so it runs from the next fire on.
      bus.Sub<Ping>([&](Ping) { calls.push_back("after"); });
    });
    bus.Sub<Ping>([&](Ping) { calls.push_back("cleared away"); });
    bus.Fire(Ping{});
    EXPECT_EQ(calls, (std::vector<std::string>{"clears"}));
    bus.Fire(Ping{});
    EXPECT_EQ(calls, (std::vector<std::string>{"clears", "after"}));
    // Drops the subscription left by this round, which would otherwise run in the next one.
    bus.Clear();
  }
}

}  // namespace
