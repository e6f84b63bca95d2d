// The object pools: first-in first-out order, hooks on entry and exit, double
// pooling, clearing, keys compared by identity, an onMissing that fills
// nothing, and engine objects (items or keys) destroyed while pooled.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/utils/pool.h"
#include "framework/utils/pool_with_so.h"
#include "platform/core/object.h"

using framework::utils::IPoolObject;
using framework::utils::Pool;
using framework::utils::PoolWithSO;

namespace {

std::vector<std::string> g_hooks;

struct Item : IPoolObject {
  explicit Item(std::string name) : name(std::move(name)) {}
  void OnEnterPool() override { g_hooks.push_back("enter " + name); }
  void OnExitPool() override { g_hooks.push_back("exit " + name); }
  std::string name;
};

// An engine object that can be pooled, and an engine object used as a key.
struct EngineItem : platform::Object, Item {
  using Item::Item;
};
struct EngineKey : platform::Object {};

// A data asset used as a key: only its identity counts.
struct Prefab {
  int value = 7;
};

using Hooks = std::vector<std::string>;
using PrefabPool = PoolWithSO<Prefab, Item>;
using EngineKeyPool = PoolWithSO<EngineKey, Item>;

struct PoolTest : ::testing::Test {
  PoolTest() { Clear(); }
  ~PoolTest() override { Clear(); }
  static void Clear() {
    g_hooks.clear();
    Pool<Item>::ForceClearAll();
    Pool<EngineItem>::ForceClearAll();
    PrefabPool::ForceClearAll();
    EngineKeyPool::ForceClearAll();
  }

  Item a{"a"}, b{"b"}, made{"made"};
  Prefab prefab;
  platform::LogCapture log;
};

TEST_F(PoolTest, ObjectsLeaveInTheOrderTheyEnteredAndAnEmptyPoolHandsOutOnMissingsObjectAsItIs) {
  Pool<Item>::SetInPool(&a);
  Pool<Item>::SetInPool(&b);
  auto make = [&] { return &made; };
  EXPECT_EQ(Pool<Item>::GetFromPool(make), &a);
  EXPECT_EQ(Pool<Item>::GetFromPool(make), &b);
  EXPECT_EQ(Pool<Item>::GetFromPool(make), &made);
  EXPECT_EQ(g_hooks, (Hooks{"enter a", "enter b", "exit a", "exit b"}));
}

TEST_F(PoolTest, PoolingTwiceCallsTheHookTwiceButKeepsOneCopy) {
  Pool<Item>::SetInPool(&a);
  Pool<Item>::SetInPool(&a);
  auto make = [&] { return &made; };
  EXPECT_EQ(Pool<Item>::GetFromPool(make), &a);
  EXPECT_EQ(Pool<Item>::GetFromPool(make), &made);
  EXPECT_EQ(g_hooks, (Hooks{"enter a", "enter a", "exit a"}));
}

TEST_F(PoolTest, ForceClearAllDropsObjectsWithoutHooksAndNoObjectIsRefused) {
  Pool<Item>::SetInPool(&a);
  Pool<Item>::ForceClearAll();
  EXPECT_EQ(Pool<Item>::GetFromPool([&] { return &made; }), &made);
  Pool<Item>::SetInPool(nullptr);
  EXPECT_EQ(g_hooks, (Hooks{"enter a"}));
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
}

TEST_F(PoolTest, DestroyedEngineObjectsAreNeverHandedOut) {
  auto first = std::make_unique<EngineItem>("first");
  auto second = std::make_unique<EngineItem>("second");
  EngineItem fallback("fallback");
  auto make = [&] { return &fallback; };
  Pool<EngineItem>::SetInPool(first.get());
  Pool<EngineItem>::SetInPool(second.get());
  first.reset();
  EXPECT_EQ(Pool<EngineItem>::GetFromPool(make), second.get());
  Pool<EngineItem>::SetInPool(second.get());
  second.reset();
  // A new object may reuse the dead one's address; it is still not pooled.
  auto third = std::make_unique<EngineItem>("third");
  EXPECT_EQ(Pool<EngineItem>::GetFromPool(make), &fallback);
  EXPECT_EQ(g_hooks, (Hooks{"enter first", "enter second", "exit second", "enter second"}));
}

TEST_F(PoolTest, KeysEqualInValueButDistinctKeepIndependentPools) {
  Prefab twin;  // same value as `prefab`
  PrefabPool::SetInPool(&prefab, &a);
  int calls = 0;
  Item* fromTwin = PrefabPool::GetFromPool(&twin, [&] {
    ++calls;
    PrefabPool::SetInPool(&twin, &made);
  });
  EXPECT_EQ(fromTwin, &made);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(PrefabPool::GetFromPool(&prefab, [&] { ++calls; }), &a);
  EXPECT_EQ(calls, 1);
  // The new object passed through the pool of its key on its way out.
  EXPECT_EQ(g_hooks, (Hooks{"enter a", "enter made", "exit made", "exit a"}));
}

TEST_F(PoolTest, KeyedPoolsKeepOrderPoolOnceAndRefillAnEmptiedPool) {
  PrefabPool::SetInPool(&prefab, &a);
  PrefabPool::SetInPool(&prefab, &b);
  PrefabPool::SetInPool(&prefab, &a);
  int calls = 0;
  auto refill = [&] {
    ++calls;
    PrefabPool::SetInPool(&prefab, &made);
  };
  EXPECT_EQ(PrefabPool::GetFromPool(&prefab, refill), &a);
  EXPECT_EQ(PrefabPool::GetFromPool(&prefab, refill), &b);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(PrefabPool::GetFromPool(&prefab, refill), &made);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(g_hooks, (Hooks{"enter a", "enter b", "enter a", "exit a", "exit b", "enter made", "exit made"}));
}

TEST_F(PoolTest, AnOnMissingThatFillsNothingGetsNoObjectAndAnErrorLine) {
  int calls = 0;
  EXPECT_EQ(PrefabPool::GetFromPool(&prefab, [&] { ++calls; }), nullptr);
  EXPECT_EQ(calls, 2);  // once for the missing pool, once more for it being empty
  EXPECT_TRUE(log.Contains("PoolWithSO"));

  PrefabPool::SetInPool(&prefab, &a);
  PrefabPool::ForceClearAll();
  calls = 0;
  EXPECT_EQ(PrefabPool::GetFromPool(&prefab, [&] { ++calls; }), nullptr);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 2);
  EXPECT_EQ(g_hooks, (Hooks{"enter a"}));
}

TEST_F(PoolTest, APoolOfADestroyedEngineKeyIsNotInheritedByANewKey) {
  auto key = std::make_unique<EngineKey>();
  EngineKeyPool::SetInPool(key.get(), &a);
  key.reset();
  auto newKey = std::make_unique<EngineKey>();  // may reuse the address and the id slot
  Item* got = EngineKeyPool::GetFromPool(newKey.get(), [&] { EngineKeyPool::SetInPool(newKey.get(), &made); });
  EXPECT_EQ(got, &made);
}

}  // namespace
