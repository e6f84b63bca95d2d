// Scene files: prefabs with overrides, references by path, and one clear
// error line for every kind of broken file.
#include <gtest/gtest.h>

#include <fstream>

#include "common/harness.h"
#include "platform/core/scene_loader.h"

using testing_support::TempDir;
using testing_support::TestEngine;

namespace {

// Writes small JSON files to a temporary folder, loads them into a new scene and checks either the
// objects built or the error text. Holder offers a number, a list, a reference to a Transform and
// one to another Holder, so the files can set each kind of field. Load returns the loader's
// message, which is empty on success, and leaves the new scene in `scene` for lookups by path. The
// last test covers SceneList, where loading and validating find different faults.
class Holder : public platform::Behaviour {
 public:
  float speed = 1;
  std::vector<int> numbers;
  platform::Ref<platform::Transform> target;
  platform::Ref<Holder> peer;
  static void Reflect(platform::TypeBuilder<Holder>& t) {
    t.Base<platform::Behaviour>();
    t.Field("speed", &Holder::speed);
    t.Field("numbers", &Holder::numbers);
    t.Field("target", &Holder::target);
    t.Field("peer", &Holder::peer);
  }
};

struct SceneLoaderTest : ::testing::Test {
  void SetUp() override {
    // The registry outlives the fixture, so only the first test registers the type. Without it the
    // loader could not resolve "Holder" in the files.
    if (!platform::TypeRegistry::Instance().Find<Holder>())
      platform::TypeRegistry::Instance().Register<Holder>("Holder");
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
  std::string Load(const std::string& name) {
    // A new scene for each call, so a second load in the same test does not find objects from the
    // first.
    scene = &t.NewScene("loaded");
    return platform::SceneLoader(*scene).LoadFile(dir / name);
  }
  TestEngine t;
  TempDir dir;
  platform::Scene* scene = nullptr;
};

TEST_F(SceneLoaderTest, PrefabInstancesWithOverridesAndReferences) {
  Write("rig.json", R"({"root": {"name": "Rig", "children": [
      {"name": "Arm", "children": [{"name": "Hand"}]},
      {"name": "Brain", "components": [{"type": "Holder", "speed": 2, "target": "Arm/Hand"}]}]}})");
  // Uses one prefab twice. Overrides are keyed by the object's path below the prefab's root and
  // then by component type, so only Right's Brain goes from speed 2 to 5 and only Right's Arm is
  // switched off.
  Write("level.json", R"({"objects": [
      {"name": "Other", "components": [{"type": "Holder", "numbers": [1, 2, 3]}]},
      {"prefab": "rig.json", "name": "Left", "position": [1, 0, 0]},
      {"prefab": "rig.json", "name": "Right", "position": [-1, 0, 0],
       "overrides": {"Brain": {"components": {"Holder": {"speed": 5, "peer": "Other"}}},
                     "Arm": {"active": false}}}]})");
  ASSERT_EQ(Load("level.json"), "");
  auto* left = scene->Find("Left/Brain")->GetComponent<Holder>();
  auto* right = scene->Find("Right/Brain")->GetComponent<Holder>();
  EXPECT_EQ(left->speed, 2);
  EXPECT_EQ(right->speed, 5);
  // A prefab's own references resolve inside its instance.
  EXPECT_EQ(left->target.Get(), &scene->Find("Left/Arm/Hand")->transform());
  EXPECT_EQ(right->target.Get(), &scene->Find("Right/Arm/Hand")->transform());
  // This path was written in the level and not in the prefab, so it resolves among the level's
  // objects. Because the field refers to a Holder, it yields that component of "Other".
  EXPECT_EQ(right->peer.Get(), scene->Find("Other")->GetComponent<Holder>());
  // Find also reaches inactive objects; otherwise this lookup and the one for Right's Hand would
  // give null.
  EXPECT_FALSE(scene->Find("Right/Arm")->activeSelf());
  EXPECT_EQ(scene->Find("Other")->GetComponent<Holder>()->numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(scene->Find("Right")->transform().position().x, -1);
}

// `name` is both the file to write and a text that the error must contain.
struct BadCase {
  const char* name;
  const char* text;
  const char* expected;  // fragment of the one error line
};

TEST_F(SceneLoaderTest, APrefabChangedBetweenLoadsIsReadAgain) {
  // Same size, written at once: only the text tells the versions apart.
  Write("part.json", R"({"root": {"name": "Part", "components": [{"type": "Holder", "speed": 2}]}})");
  Write("level.json", R"({"objects": [{"prefab": "part.json"}]})");
  ASSERT_EQ(Load("level.json"), "");
  EXPECT_EQ(scene->Find("Part")->GetComponent<Holder>()->speed, 2);
  Write("part.json", R"({"root": {"name": "Part", "components": [{"type": "Holder", "speed": 7}]}})");
  ASSERT_EQ(Load("level.json"), "");
  EXPECT_EQ(scene->Find("Part")->GetComponent<Holder>()->speed, 7);
  Write("part.json", R"({"root": {"name": "Part", "components": [{"type": "Holder", "speed": "x"}]}})");
  // The fault lies in the prefab, so the message gives the prefab's name and the place within it,
  // not the level's. The 0 is the index in the components list.
  EXPECT_NE(Load("level.json").find("part.json: /root/components/0/speed: expected a number"), std::string::npos);
}

TEST_F(SceneLoaderTest, BrokenFilesGiveOneLineNamingFilePlaceAndProblem) {
  // The two prefabs include each other, and cycle.json below enters the loop through the first.
  Write("cycle_a.json", R"({"root": {"name": "A", "children": [{"prefab": "cycle_b.json"}]}})");
  Write("cycle_b.json", R"({"root": {"name": "B", "children": [{"prefab": "cycle_a.json"}]}})");
  const BadCase cases[] = {
      {"syntax.json", "{\"objects\": [\n  {\"name\": \"A\",,}]}", "syntax.json:2:"},
      {"unknown_type.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       "/objects/0/components/0/type: unknown component type 'Nope'"},
      {"unknown_field.json", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "sped": 1}]}]})",
       "/objects/0/components/0/sped: unknown field 'sped' of Holder"},
      {"wrong_type.json", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "speed": "fast"}]}]})",
       "/objects/0/components/0/speed: expected a number, got a string"},
      {"dangling.json", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "target": "B/C"}]}]})",
       "/objects/0/components/0/target: no object at path 'B/C'"},
      {"cycle.json", R"({"objects": [{"prefab": "cycle_a.json"}]})", "prefab cycle"},
      {"missing_prefab.json", R"({"objects": [{"prefab": "nowhere.json"}]})", "does not exist"},
      {"no_name.json", R"({"objects": [{"components": []}]})", "/objects/0/name"},
      {"bad_element.json", R"({"objects": [{"name": "A", "components": [{"type": "Holder", "numbers": [1, "x"]}]}]})",
       "element 1: expected an integer"},
  };
  for (const BadCase& c : cases) {
    Write(c.name, c.text);
    std::string error = Load(c.name);
    // The loaded file must be named even when the trouble starts at a prefab it uses, as in the
    // cycle and missing prefab cases.
    EXPECT_NE(error.find(c.name), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
  }
}

TEST_F(SceneLoaderTest, SceneListNamesTheMissingOrBrokenFile) {
  Write("good.json", R"({"objects": []})");
  Write("broken.json", R"({"objects": [ }")");
  Write("list_missing.json", R"({"scenes": ["good.json", "absent.json"]})");
  Write("list_broken.json", R"({"scenes": ["good.json", "broken.json"]})");
  std::string error;
  // The returned list is not needed: a scene file that does not exist is already reported by Load.
  platform::SceneList::Load(dir / "list_missing.json", error);
  EXPECT_NE(error.find("absent.json"), std::string::npos) << error;
  auto list = platform::SceneList::Load(dir / "list_broken.json", error);
  // The string still held the message from the list before, so Load must also clear it on success.
  // A file that exists but does not parse gets past Load and is found by Validate.
  ASSERT_EQ(error, "");
  error = list.Validate();
  EXPECT_NE(error.find("broken.json"), std::string::npos) << error;
}

}  // namespace
