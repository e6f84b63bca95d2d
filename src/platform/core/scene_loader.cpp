#include "platform/core/scene_loader.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/field_codec.h"
#include "platform/core/scene.h"

namespace platform {
namespace {

struct LoadFailure {
  std::string line;
};

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& where, const std::string& what) {
  throw LoadFailure{file.string() + ": " + (where.empty() ? std::string("/") : where) + ": " + what};
}

std::string Pointer(const std::string& base, const std::string& key) {
  std::string escaped;
  for (char c : key) {
    if (c == '~') escaped += "~0";
    else if (c == '/') escaped += "~1";
    else escaped += c;
  }
  return base + "/" + escaped;
}
std::string Pointer(const std::string& base, size_t index) { return base + "/" + std::to_string(index); }

Json ParseFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw LoadFailure{file.string() + ": cannot open the file"};
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string text = buffer.str();
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
      if (text[i] == '\n') {
        ++line;
        col = 1;
      } else {
        ++col;
      }
    }
    std::string message = e.what();
    if (auto p = message.find("syntax error"); p != std::string::npos) message = message.substr(p);
    throw LoadFailure{file.string() + ":" + std::to_string(line) + ":" + std::to_string(col) + ": " + message};
  }
}

// Where a file's reference paths start: a prefab instance's root, or the
// scene's roots when `root` is null.
struct Scope {
  std::filesystem::path file;
  GameObject* root = nullptr;
};

struct Fixup {
  Scope scope;
  std::string where;
  std::string path;
  std::function<std::string(GameObject*)> assign;
};

class Builder : public LoadContext {
 public:
  explicit Builder(Scene& scene) : scene_(scene) {}

  void LoadScene(const std::filesystem::path& file) {
    Json doc = ParseFile(file);
    if (!doc.is_object()) Fail(file, "", "a scene file must be a JSON object with \"objects\"");
    for (auto& [key, _] : doc.items())
      if (key != "objects") Fail(file, Pointer("", key), "unknown key '" + key + "' (expected \"objects\")");
    if (!doc.contains("objects") || !doc["objects"].is_array()) Fail(file, "/objects", "expected an array of objects");
    stack_.push_back(std::filesystem::weakly_canonical(file));
    Scope scope{file, nullptr};
    const Json& objects = doc["objects"];
    for (size_t i = 0; i < objects.size(); ++i) BuildObject(objects[i], Pointer("/objects", i), nullptr, scope);
    stack_.pop_back();
    ResolveFixups();
  }

  void DeferReference(std::string path, std::function<std::string(GameObject*)> assign) override {
    fixups_.push_back({current_, where_, std::move(path), std::move(assign)});
  }

 private:
  GameObject& BuildObject(const Json& j, const std::string& where, Transform* parent, const Scope& scope) {
    if (!j.is_object()) Fail(scope.file, where, "expected an object, got " + detail::TypeName(j));
    if (j.contains("prefab")) return BuildPrefabInstance(j, where, parent, scope);
    static const std::set<std::string> keys{"name", "active", "position", "rotation", "scale", "components", "children"};
    for (auto& [key, _] : j.items())
      if (!keys.count(key)) Fail(scope.file, Pointer(where, key), "unknown key '" + key + "'");
    if (!j.contains("name") || !j["name"].is_string()) Fail(scope.file, Pointer(where, "name"), "every object needs a \"name\" string");
    GameObject& object = scene_.CreateObject(j["name"].get<std::string>(), parent);
    ApplyPlacement(object, j, where, scope);
    if (j.contains("components")) AddComponents(object, j["components"], Pointer(where, "components"), scope);
    if (j.contains("children")) AddChildren(object, j["children"], Pointer(where, "children"), scope);
    return object;
  }

  void AddChildren(GameObject& object, const Json& children, const std::string& where, const Scope& scope) {
    if (!children.is_array()) Fail(scope.file, where, "expected an array of objects");
    for (size_t i = 0; i < children.size(); ++i) BuildObject(children[i], Pointer(where, i), &object.transform(), scope);
  }

  void AddComponents(GameObject& object, const Json& list, const std::string& where, const Scope& scope) {
    if (!list.is_array()) Fail(scope.file, where, "expected an array of components");
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& c = list[i];
      std::string at = Pointer(where, i);
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        Fail(scope.file, at, "a component needs a \"type\" string");
      std::string typeName = c["type"].get<std::string>();
      const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
      if (!type) Fail(scope.file, Pointer(at, "type"), "unknown component type '" + typeName + "'");
      if (!type->create) Fail(scope.file, Pointer(at, "type"), "component type '" + typeName + "' is abstract");
      Component* component = nullptr;
      if (type->type == std::type_index(typeid(Transform))) component = &object.transform();
      else component = &object.AddComponent(*type);
      SetFields(*component, c, at, scope, {"type"});
    }
  }

  void SetFields(Component& component, const Json& values, const std::string& where, const Scope& scope,
                 const std::set<std::string>& skip) {
    if (!values.is_object()) Fail(scope.file, where, "expected an object of field values");
    const TypeInfo& type = component.Type();
    for (auto& [key, value] : values.items()) {
      if (skip.count(key)) continue;
      std::string at = Pointer(where, key);
      if (key == "enabled") {
        auto* b = dynamic_cast<Behaviour*>(&component);
        if (!b) Fail(scope.file, at, type.name + " cannot be disabled");
        if (!value.is_boolean()) Fail(scope.file, at, "expected true or false, got " + detail::TypeName(value));
        b->SetEnabled(value.get<bool>());
        continue;
      }
      const FieldInfo* field = type.FindField(key);
      if (!field) Fail(scope.file, at, "unknown field '" + key + "' of " + type.name);
      if (field->IsInjected()) Fail(scope.file, at, "field '" + key + "' of " + type.name + " is injected, not set by the scene");
      current_ = scope;
      where_ = at;
      std::string error = field->load(component, value, *this);
      if (!error.empty()) Fail(scope.file, at, error);
    }
  }

  void ApplyPlacement(GameObject& object, const Json& j, const std::string& where, const Scope& scope) {
    Transform& t = object.transform();
    if (j.contains("active")) {
      if (!j["active"].is_boolean()) Fail(scope.file, Pointer(where, "active"), "expected true or false");
      object.SetActive(j["active"].get<bool>());
    }
    if (j.contains("position")) {
      Vec3 p;
      std::string e = detail::LoadFloats(&p.x, 3, j["position"], "[x, y, z]");
      if (!e.empty()) Fail(scope.file, Pointer(where, "position"), e);
      t.SetLocalPosition(p);
    }
    if (j.contains("rotation")) {
      Vec3 euler;
      std::string e = detail::LoadFloats(&euler.x, 3, j["rotation"], "[x, y, z] in degrees");
      if (!e.empty()) Fail(scope.file, Pointer(where, "rotation"), e);
      t.SetLocalRotation(Quat(glm::radians(euler)));
    }
    if (j.contains("scale")) {
      const Json& s = j["scale"];
      Vec3 scale;
      if (s.is_number()) scale = Vec3(s.get<float>());
      else if (std::string e = detail::LoadFloats(&scale.x, 3, s, "a number or [x, y, z]"); !e.empty())
        Fail(scope.file, Pointer(where, "scale"), e);
      t.SetLocalScale(scale);
    }
  }

  GameObject& BuildPrefabInstance(const Json& j, const std::string& where, Transform* parent, const Scope& scope) {
    static const std::set<std::string> keys{"prefab", "name", "active", "position", "rotation", "scale", "overrides"};
    for (auto& [key, _] : j.items())
      if (!keys.count(key)) Fail(scope.file, Pointer(where, key), "unknown key '" + key + "' of a prefab instance");
    if (!j["prefab"].is_string()) Fail(scope.file, Pointer(where, "prefab"), "expected the path of a prefab file");
    std::filesystem::path file = scope.file.parent_path() / j["prefab"].get<std::string>();
    std::filesystem::path canonical = std::filesystem::weakly_canonical(file);
    for (auto& open : stack_)
      if (open == canonical) {
        std::string chain;
        for (auto& f : stack_) chain += f.filename().string() + " -> ";
        Fail(scope.file, Pointer(where, "prefab"), "prefab cycle: " + chain + canonical.filename().string());
      }
    const Json& prefab = Cached(file, scope, Pointer(where, "prefab"));
    stack_.push_back(canonical);
    // The prefab's own references resolve inside the instance.
    Scope inner{file, nullptr};
    GameObject& root = BuildObjectInPrefab(prefab["root"], "/root", parent, inner);
    stack_.pop_back();

    if (j.contains("name")) {
      if (!j["name"].is_string()) Fail(scope.file, Pointer(where, "name"), "expected a string");
      root.SetName(j["name"].get<std::string>());
    }
    ApplyPlacement(root, j, where, scope);
    if (j.contains("overrides")) ApplyOverrides(root, j["overrides"], Pointer(where, "overrides"), scope);
    return root;
  }

  GameObject& BuildObjectInPrefab(const Json& j, const std::string& where, Transform* parent, Scope& inner) {
    // The root does not exist until it is built; references are resolved at
    // the end, so the scope's root is filled in right after.
    size_t firstFixup = fixups_.size();
    GameObject& root = BuildObject(j, where, parent, inner);
    for (size_t i = firstFixup; i < fixups_.size(); ++i)
      if (fixups_[i].scope.file == inner.file && !fixups_[i].scope.root) fixups_[i].scope.root = &root;
    return root;
  }

  const Json& Cached(const std::filesystem::path& file, const Scope& scope, const std::string& where) {
    auto it = cache_.find(file);
    if (it != cache_.end()) return it->second;
    if (!std::filesystem::exists(file)) Fail(scope.file, where, "prefab file '" + file.string() + "' does not exist");
    Json doc = ParseFile(file);
    if (!doc.is_object() || !doc.contains("root"))
      Fail(file, "", "a prefab file must be a JSON object with one \"root\" object");
    for (auto& [key, _] : doc.items())
      if (key != "root") Fail(file, Pointer("", key), "unknown key '" + key + "' (expected \"root\")");
    return cache_.emplace(file, std::move(doc)).first->second;
  }

  void ApplyOverrides(GameObject& root, const Json& overrides, const std::string& where, const Scope& scope) {
    if (!overrides.is_object()) Fail(scope.file, where, "expected an object keyed by paths inside the prefab");
    for (auto& [path, spec] : overrides.items()) {
      std::string at = Pointer(where, path);
      Transform* target = path.empty() ? &root.transform() : root.transform().Find(path);
      if (!target) Fail(scope.file, at, "the prefab has no object at '" + path + "'");
      if (!spec.is_object()) Fail(scope.file, at, "expected an object of overrides");
      static const std::set<std::string> keys{"name", "active", "position", "rotation", "scale", "components",
                                              "add_components", "add_children"};
      for (auto& [key, _] : spec.items())
        if (!keys.count(key)) Fail(scope.file, Pointer(at, key), "unknown override '" + key + "'");
      GameObject& object = target->gameObject();
      if (spec.contains("name")) object.SetName(spec["name"].get<std::string>());
      ApplyPlacement(object, spec, at, scope);
      if (spec.contains("components")) {
        const Json& comps = spec["components"];
        if (!comps.is_object()) Fail(scope.file, Pointer(at, "components"), "expected an object keyed by component type");
        for (auto& [typeName, values] : comps.items()) {
          std::string cat = Pointer(Pointer(at, "components"), typeName);
          Component* component = nullptr;
          for (auto& c : object.components())
            if (c->Type().name == typeName) {
              component = c.get();
              break;
            }
          if (!component) Fail(scope.file, cat, "object '" + path + "' has no component '" + typeName + "'");
          SetFields(*component, values, cat, scope, {});
        }
      }
      if (spec.contains("add_components")) AddComponents(object, spec["add_components"], Pointer(at, "add_components"), scope);
      if (spec.contains("add_children")) AddChildren(object, spec["add_children"], Pointer(at, "add_children"), scope);
    }
  }

  void ResolveFixups() {
    for (auto& f : fixups_) {
      GameObject* target = nullptr;
      std::string_view path = f.path;
      if (!path.empty() && path.front() == '/') {
        target = scene_.Find(path.substr(1));
      } else if (f.scope.root) {
        Transform* t = path.empty() ? &f.scope.root->transform() : f.scope.root->transform().Find(path);
        target = t ? &t->gameObject() : nullptr;
      } else {
        target = scene_.Find(path);
      }
      std::string error = f.assign(target);
      if (!error.empty()) Fail(f.scope.file, f.where, error);
    }
  }

  Scene& scene_;
  std::vector<Fixup> fixups_;
  std::vector<std::filesystem::path> stack_;
  std::map<std::filesystem::path, Json> cache_;
  Scope current_;
  std::string where_;
};

}  // namespace

std::string SceneLoader::LoadFile(const std::filesystem::path& file) {
  try {
    Builder(scene_).LoadScene(file);
  } catch (const LoadFailure& failure) {
    return failure.line;
  }
  return {};
}

}  // namespace platform
