// The type tables: a class's Reflect() runs on the first question about its
// base, fields, operations or required components, and only once, so a
// class that nothing has asked about yet costs its registration alone.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"

namespace {

int reflectRuns = 0;

class Lazy : public platform::Behaviour {
 public:
  float speed = 1;
  void Reverse() { speed = -speed; }
  static void Reflect(platform::TypeBuilder<Lazy>& t) {
    ++reflectRuns;
    t.Base<platform::Behaviour>();
    t.Requires<platform::Transform>();
    t.Field("speed", &Lazy::speed);
    t.Method("Reverse", &Lazy::Reverse);
  }
};

TEST(TypeTables, AClassReflectsOnTheFirstQuestionAboutItsTablesAndOnlyOnce) {
  auto& registry = platform::TypeRegistry::Instance();
  const platform::TypeInfo& type = registry.Register<Lazy>("ReflectionTest.Lazy");
  EXPECT_EQ(reflectRuns, 0);
  EXPECT_TRUE(type.create);
  EXPECT_EQ(&type.Query(), &platform::QueryOf<Lazy>());

  // Each question, asked first, sees the whole declaration.
  EXPECT_TRUE(type.IsA(*registry.Find<platform::Behaviour>()));
  EXPECT_EQ(reflectRuns, 1);
  ASSERT_EQ(type.Fields().size(), 1u);
  EXPECT_EQ(type.Fields()[0].name, "speed");
  EXPECT_NE(type.FindField("speed"), nullptr);
  EXPECT_NE(type.FindMethod("Reverse"), nullptr);
  ASSERT_EQ(type.RequiredComponents().size(), 1u);
  EXPECT_EQ(type.Base(), registry.Find<platform::Behaviour>());
  int fields = 0;
  type.ForEachField([&](const platform::FieldInfo&) { ++fields; });
  EXPECT_EQ(fields, 1);
  EXPECT_EQ(reflectRuns, 1);
}

TEST(TypeTables, ABaseSetAtRegistrationHoldsForAClassWithoutReflect) {
  struct Plain : platform::Behaviour {};
  auto& registry = platform::TypeRegistry::Instance();
  platform::TypeInfo& type = registry.Register<Plain>("ReflectionTest.Plain");
  type.SetBase(registry.Find<platform::Behaviour>());
  EXPECT_EQ(type.Base(), registry.Find<platform::Behaviour>());
  EXPECT_TRUE(type.Fields().empty());
  EXPECT_TRUE(type.IsA(*registry.Find<platform::Component>()));
}

}  // namespace
