// The updater list: order, duplicates, and changes to the list during a pass.
#include "framework/time/time_service.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace framework::time {
namespace {

// Checks the order in which the time service calls its updaters, and what happens when the list
// changes during a pass. Each recorder appends its name and the frame time in milliseconds to a
// shared string, then runs an optional action that can alter the list from inside the pass.
struct Recorder final : IUpdater {
  Recorder(std::string name, std::string& log) : name(std::move(name)), log(log) {}
  void OnUpdate(float deltaTime) override {
    log += name + std::to_string(int(deltaTime * 1000)) + " ";
    if (then) then();
  }
  std::string name;
  std::string& log;
  std::function<void()> then;
};

TEST(TimeService, UpdatersAreCalledInOrderOncePerRegistration) {
  std::string log;
  Recorder a("a", log), b("b", log);
  TimeService service;
  service.Register(a);
  service.Register(b);
  service.Register(a);
  service.UpdateFromMono(0.016f);
  EXPECT_EQ(log, "a16 b16 a16 ");

  log.clear();
  // The list a, b, a becomes b, a, then b; adding b again gives the two calls expected below.
  service.UnRegister(a);  // the first occurrence only
  service.UnRegister(a);
  service.UnRegister(a);  // absent: nothing happens
  service.Register(b);
  service.UpdateFromMono(0.02f);
  EXPECT_EQ(log, "b20 b20 ");
}

TEST(TimeService, AnUpdaterThatUnregistersItselfMakesTheNextOneMissThatFrame) {
  std::string log;
  TimeService service;
  Recorder a("a", log), b("b", log), c("c", log);
  a.then = [&] { service.UnRegister(a); };
  service.Register(a);
  service.Register(b);
  service.Register(c);
  service.UpdateFromMono(0.01f);
  // Removing a moves b into the slot just visited, so the pass goes on with c.
  EXPECT_EQ(log, "a10 c10 ");
  log.clear();
  service.UpdateFromMono(0.01f);
  EXPECT_EQ(log, "b10 c10 ");
}

TEST(TimeService, AnUpdaterAddedDuringAPassIsCalledInThatPass) {
  std::string log;
  TimeService service;
  Recorder a("a", log), late("late", log);
  a.then = [&] {
    service.Register(late);
    a.then = nullptr;
  };
  service.Register(a);
  service.UpdateFromMono(0.001f);
  // The new entry lands behind the running one, so the same pass still reaches it.
  EXPECT_EQ(log, "a1 late1 ");
}

}  // namespace
}  // namespace framework::time
