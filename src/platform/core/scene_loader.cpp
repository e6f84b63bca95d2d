/*
 * Turns a scene file into objects in a Scene in two passes: a recursive build that expands prefabs
 * in place, then a pass that connects object references once every object exists. Paths are
 * resolved and checked against the content folders before a file is opened. Problems travel as
 * exceptions inside the build and become one error line in SceneLoader::LoadFile. Decoded prefabs
 * are held twice, by the running load and by a small list shared across the process under a mutex.
 * A failed load does not remove what it had already created.
 */
#include "platform/core/scene_loader.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include <glm/gtc/quaternion.hpp>

#include "platform/base/asset_root.h"
#include "platform/base/json_file.h"
#include "platform/base/read_file.h"
#include "platform/core/field_codec.h"
#include "platform/core/scene.h"

namespace platform {
namespace {

// Carries a finished message. It does not derive from std::exception, so LoadFile can tell it from
// library exceptions, which still need a place put in front.
struct LoadFailure {
  std::string line;
};

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& where, const std::string& what) {
  throw LoadFailure{file.string() + ": " + (where.empty() ? std::string("/") : where) + ": " + what};
}

// Builds a JSON Pointer step, escaping the two characters that have a meaning there. The override
// key "Arm_L/Handle" under "/objects/2/overrides" gives "/objects/2/overrides/Arm_L~1Handle", so
// the slash in the key is not read as another level.
std::string Pointer(const std::string& base, const std::string& key) {
  std::string escaped;
  for (char c : key) {
    if (c == '~')
      escaped += "~0";
    else if (c == '/')
      escaped += "~1";
    else
      escaped += c;
  }
  return base + "/" + escaped;
}
std::string Pointer(const std::string& base, size_t index) { return base + "/" + std::to_string(index); }

Json ParseFile(const std::filesystem::path& file) {
  JsonRead read = ReadJsonFile(file, {SceneLoader::kMaxFileBytes, SceneLoader::kMaxJsonDepth});
  if (!read.ok()) throw LoadFailure{read.error};
  return std::move(read.value);
}

// weakly_canonical accepts a path whose last parts do not exist, so a missing file still gets a
// comparable path here and is reported as missing when it is read. If resolving fails, the
// absolute path is tidied by its text alone.
std::filesystem::path Canonical(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::path c = std::filesystem::weakly_canonical(file, ec);
  return ec ? std::filesystem::absolute(file, ec).lexically_normal() : c;
}

// Prefab files decoded once per process and checked at the top level: every
// scene names the same few prefabs, and the scene list's check and each load
// of a scene read them. A kept document serves while its file holds the same
// text (reading a prefab costs microseconds, decoding it a millisecond); the
// few most recently used are kept, so a process that reads endless distinct
// files (a fuzzer, an editor) stays bounded. The text is known by its length
// and a 64-bit hash, not kept: it would double what the documents cost.
class DecodedPrefabs {
 public:
  // The hash is computed only for an entry whose path matches. The returned shared_ptr keeps the
  // document alive even if another thread pushes the entry out of the list right after the lock is
  // released.
  static std::shared_ptr<const Json> Find(const std::filesystem::path& canonical, std::string_view text) {
    Store& store = Instance();
    std::lock_guard lock(store.mutex);
    for (auto it = store.kept.begin(); it != store.kept.end(); ++it) {
      if (it->file != canonical || it->text != Fingerprint::Of(text)) continue;
      // Splicing relinks the node without copying it, so the iterator stays valid for the line
      // below.
      store.kept.splice(store.kept.begin(), store.kept, it);  // most recently used first
      return it->document;
    }
    return nullptr;
  }

  static std::shared_ptr<const Json> Keep(const std::filesystem::path& canonical, std::string_view text, Json doc) {
    auto document = std::make_shared<const Json>(std::move(doc));
    Store& store = Instance();
    std::lock_guard lock(store.mutex);
    // Drops the entry for the file's earlier text, so a file has at most one entry and an edited
    // prefab does not use up several places.
    std::erase_if(store.kept, [&](const Entry& e) { return e.file == canonical; });
    store.kept.push_front({canonical, Fingerprint::Of(text), document});
    // One entry is added at a time, so removing one is enough to hold the bound. A load still
    // using the removed document has its own shared_ptr to it.
    if (store.kept.size() > kKept) store.kept.pop_back();
    return document;
  }

 private:
  static constexpr size_t kKept = 16;  // a game names a handful of prefabs
  struct Fingerprint {
    size_t size = 0, hash = 0;
    static Fingerprint Of(std::string_view text) { return {text.size(), std::hash<std::string_view>{}(text)}; }
    bool operator==(const Fingerprint&) const = default;
  };
  struct Entry {
    std::filesystem::path file;
    Fingerprint text;
    std::shared_ptr<const Json> document;
  };
  struct Store {
    std::mutex mutex;
    std::list<Entry> kept;
  };
  static Store& Instance() {
    static Store store;
    return store;
  }
};

// Where a file's reference paths start: a prefab instance's root, or the
// scene's roots when `root` is null.
struct Scope {
  const std::filesystem::path* file = nullptr;  // held by the Builder
  GameObject* root = nullptr;
};

// A reference read from a field before its target may exist. The scope is a copy, because the root
// of a prefab instance is filled in after the fixup has been queued.
struct Fixup {
  Scope scope;
  std::string where;
  std::string path;
  // Receives null when the path leads nowhere; a non-empty return is an error message and stops
  // the load.
  std::function<std::string(GameObject*)> assign;
};

// Holds the state of a single load. The object and component counts, the pending references and
// the open files build up over the whole recursion, so the limits apply to the expanded scene and
// not to each file.
class Builder : public LoadContext {
 public:
  Builder(Scene& scene, const ContentRoots& roots, SceneLoader::ResolvedPaths& resolved)
      : scene_(scene), roots_(roots), resolved_(resolved) {}

  void LoadScene(const std::filesystem::path& file) {
    placeFile_ = &file;
    std::filesystem::path canonical = Canonical(file);
    if (!roots_.ContainResolved(canonical))
      Fail(file, "", "the scene file lies outside the content folders " + roots_.Describe());
    Json doc = ParseFile(file);
    if (!doc.is_object()) Fail(file, "", "a scene file must be a JSON object with \"objects\"");
    for (auto& [key, _] : doc.items())
      if (key != "objects") Fail(file, Pointer("", key), "unknown key '" + key + "' (expected \"objects\")");
    if (!doc.contains("objects") || !doc["objects"].is_array()) Fail(file, "/objects", "expected an array of objects");
    // The scene counts as the first open file, which matters to the depth and cycle checks for
    // prefabs.
    stack_.push_back(std::move(canonical));
    Scope scope{&file, nullptr};
    const Json& objects = doc["objects"];
    for (size_t i = 0; i < objects.size(); ++i) BuildObject(objects[i], Pointer("/objects", i), nullptr, scope, 1);
    stack_.pop_back();
    // Runs last because a reference may name an object that comes later in the file, or one added
    // by an override.
    ResolveFixups();
  }

  // Called back by a field's load function. It takes the scope and place from current_ and where_,
  // which SetFields sets just before that call, so it is valid only while a field is being loaded.
  void DeferReference(std::string path, std::function<std::string(GameObject*)> assign) override {
    fixups_.push_back({current_, where_, std::move(path), std::move(assign)});
  }

  /// Where the build was when something unforeseen failed.
  std::string Place() const {
    return (placeFile_ ? placeFile_->string() : std::string()) + ": " +
           (placeWhere_.empty() ? std::string("/") : placeWhere_);
  }

 private:
  // Builds one object and everything below it. Each nested object comes back through here,
  // including those inside prefabs, so the type, depth and count checks at the top cover them all.
  GameObject& BuildObject(const Json& j, const std::string& where, Transform* parent, const Scope& scope,
                          size_t depth) {
    placeFile_ = scope.file;
    placeWhere_ = where;
    if (!j.is_object()) Fail(*scope.file, where, "expected an object, got " + detail::TypeName(j));
    if (depth > SceneLoader::kMaxObjectDepth)
      Fail(*scope.file, where,
           "objects nested deeper than the limit of " + std::to_string(SceneLoader::kMaxObjectDepth));
    // The depth is passed on unchanged because the prefab's root takes the place of this entry.
    // The instance itself is not counted either; its root is counted when it comes through here.
    if (j.contains("prefab")) return BuildPrefabInstance(j, where, parent, scope, depth);
    static const std::set<std::string> keys{"name",  "active",     "position", "rotation",
                                            "scale", "components", "children"};
    for (auto& [key, _] : j.items())
      if (!keys.count(key)) Fail(*scope.file, Pointer(where, key), "unknown key '" + key + "'");
    if (!j.contains("name") || !j["name"].is_string())
      Fail(*scope.file, Pointer(where, "name"), "every object needs a \"name\" string");
    // Counted before creation, so the object that would exceed the limit is never made.
    if (++objects_ > SceneLoader::kMaxObjects)
      Fail(*scope.file, where,
           "the scene builds more than the limit of " + std::to_string(SceneLoader::kMaxObjects) + " objects");
    GameObject& object = scene_.CreateObject(j["name"].get<std::string>(), parent);
    ApplyPlacement(object, j, where, scope);
    if (j.contains("components")) AddComponents(object, j["components"], Pointer(where, "components"), scope);
    if (j.contains("children")) AddChildren(object, j["children"], Pointer(where, "children"), scope, depth + 1);
    return object;
  }

  void AddChildren(GameObject& object, const Json& children, const std::string& where, const Scope& scope,
                   size_t depth) {
    if (!children.is_array()) Fail(*scope.file, where, "expected an array of objects");
    for (size_t i = 0; i < children.size(); ++i)
      BuildObject(children[i], Pointer(where, i), &object.transform(), scope, depth);
  }

  void AddComponents(GameObject& object, const Json& list, const std::string& where, const Scope& scope) {
    if (!list.is_array()) Fail(*scope.file, where, "expected an array of components");
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& c = list[i];
      std::string at = Pointer(where, i);
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        Fail(*scope.file, at, "a component needs a \"type\" string");
      std::string typeName = c["type"].get<std::string>();
      const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
      if (!type) Fail(*scope.file, Pointer(at, "type"), "unknown component type '" + typeName + "'");
      if (!type->create) Fail(*scope.file, Pointer(at, "type"), "component type '" + typeName + "' is abstract");
      if (++components_ > SceneLoader::kMaxComponents)
        Fail(*scope.file, at,
             "the scene builds more than the limit of " + std::to_string(SceneLoader::kMaxComponents) + " components");
      Component* component = nullptr;
      // An object already has its transform, so a Transform entry sets fields on the existing one
      // and adds no second. It still counts towards the component limit.
      if (type->type == std::type_index(typeid(Transform)))
        component = &object.transform();
      else
        component = &object.AddComponent(*type);
      // "type" selected the component and is not a field, so it is skipped. Overrides skip
      // nothing, because there the type name is the key around the values.
      SetFields(*component, c, at, scope, {"type"});
    }
  }

  void SetFields(Component& component, const Json& values, const std::string& where, const Scope& scope,
                 const std::set<std::string>& skip) {
    if (!values.is_object()) Fail(*scope.file, where, "expected an object of field values");
    const TypeInfo& type = component.Type();
    for (auto& [key, value] : values.items()) {
      if (skip.count(key)) continue;
      std::string at = Pointer(where, key);
      placeFile_ = scope.file;
      placeWhere_ = at;
      // Handled ahead of the field lookup because it is a switch of Behaviour, not a field looked
      // up in the type's description. Other components refuse it.
      if (key == "enabled") {
        Behaviour* b = component.AsBehaviour();
        if (!b) Fail(*scope.file, at, type.name + " cannot be disabled");
        if (!value.is_boolean()) Fail(*scope.file, at, "expected true or false, got " + detail::TypeName(value));
        b->SetEnabled(value.get<bool>());
        continue;
      }
      const FieldInfo* field = type.FindField(key);
      if (!field) Fail(*scope.file, at, "unknown field '" + key + "' of " + type.name);
      if (field->IsInjected())
        Fail(*scope.file, at, "field '" + key + "' of " + type.name + " is injected, not set by the scene");
      // DeferReference reads these two if the field turns out to hold an object reference, so they
      // must be set before load is called.
      current_ = scope;
      where_ = at;
      std::string error = field->load(component, value, *this);
      if (!error.empty()) Fail(*scope.file, at, error);
    }
  }

  // Changes only what the JSON names. That lets the same code place a new object, move a prefab
  // instance and apply an override: absent keys leave the earlier values alone.
  void ApplyPlacement(GameObject& object, const Json& j, const std::string& where, const Scope& scope) {
    Transform& t = object.transform();
    if (j.contains("active")) {
      if (!j["active"].is_boolean()) Fail(*scope.file, Pointer(where, "active"), "expected true or false");
      object.SetActive(j["active"].get<bool>());
    }
    if (j.contains("position")) {
      Vec3 p;
      std::string e = detail::LoadFloats(&p.x, 3, j["position"], "[x, y, z]");
      if (!e.empty()) Fail(*scope.file, Pointer(where, "position"), e);
      t.SetLocalPosition(p);
    }
    if (j.contains("rotation")) {
      Vec3 euler;
      std::string e = detail::LoadFloats(&euler.x, 3, j["rotation"], "[x, y, z] in degrees");
      if (!e.empty()) Fail(*scope.file, Pointer(where, "rotation"), e);
      // The file gives degrees and glm expects radians, so [0, 90, 0] becomes about 1.571 around y
      // before the quaternion is made.
      t.SetLocalRotation(Quat(glm::radians(euler)));
    }
    if (j.contains("scale")) {
      const Json& s = j["scale"];
      Vec3 scale;
      if (s.is_number()) {
        if (std::string e = detail::LoadFloat(scale.x, s); !e.empty()) Fail(*scope.file, Pointer(where, "scale"), e);
        // Only x was read, so it is copied to all three axes: a scale of 2 becomes (2, 2, 2).
        scale = Vec3(scale.x);
      } else if (std::string e = detail::LoadFloats(&scale.x, 3, s, "a number or [x, y, z]"); !e.empty())
        Fail(*scope.file, Pointer(where, "scale"), e);
      t.SetLocalScale(scale);
    }
  }

  // Checks the path, the nesting and cycles before the prefab is read, then builds its root and
  // lays the instance's own name, placement and overrides over it, in that order.
  GameObject& BuildPrefabInstance(const Json& j, const std::string& where, Transform* parent, const Scope& scope,
                                  size_t depth) {
    static const std::set<std::string> keys{"prefab", "name", "active", "position", "rotation", "scale", "overrides"};
    for (auto& [key, _] : j.items())
      if (!keys.count(key)) Fail(*scope.file, Pointer(where, key), "unknown key '" + key + "' of a prefab instance");
    if (!j["prefab"].is_string()) Fail(*scope.file, Pointer(where, "prefab"), "expected the path of a prefab file");
    const std::string named = j["prefab"].get<std::string>();
    // A deque does not move its elements when it grows at the end, so the pointers to this path
    // held by scopes and fixups stay valid. Each instance gets its own element, even for the same
    // prefab, and BuildObjectInPrefab relies on that.
    const std::filesystem::path& file = files_.emplace_back(scope.file->parent_path() / named);
    // These refer into a std::map node, which stays put while nested prefabs add further entries.
    const auto& [canonical, inside] = Resolved(file);
    if (!inside)
      Fail(*scope.file, Pointer(where, "prefab"),
           "prefab '" + named + "' lies outside the content folders " + roots_.Describe());
    // The stack holds the scene plus the open prefabs. At the 16th nested prefab it has 16 entries
    // and passes; at the 17th it has 17 and fails.
    if (stack_.size() > SceneLoader::kMaxPrefabDepth)
      Fail(*scope.file, Pointer(where, "prefab"),
           "prefabs nested deeper than the limit of " + std::to_string(SceneLoader::kMaxPrefabDepth));
    // Only files still being built count, so one prefab may appear many times side by side. If
    // a.json names b.json and b.json names a.json, the message ends in "a.json -> b.json ->
    // a.json".
    for (auto& open : stack_)
      if (open == canonical) {
        std::string chain;
        for (auto& f : stack_) chain += f.filename().string() + " -> ";
        Fail(*scope.file, Pointer(where, "prefab"), "prefab cycle: " + chain + canonical.filename().string());
      }
    const Json& prefab = Cached(file, canonical, scope, Pointer(where, "prefab"));
    stack_.push_back(canonical);
    // The prefab's own references resolve inside the instance.
    Scope inner{&file, nullptr};
    GameObject& root = BuildObjectInPrefab(prefab["root"], "/root", parent, inner, depth);
    stack_.pop_back();

    if (j.contains("name")) {
      if (!j["name"].is_string()) Fail(*scope.file, Pointer(where, "name"), "expected a string");
      root.SetName(j["name"].get<std::string>());
    }
    ApplyPlacement(root, j, where, scope);
    // Overrides are read with the scope of the file that names the prefab, so references in them
    // start from that file's objects and not from inside the instance, and errors point to that
    // file.
    if (j.contains("overrides")) ApplyOverrides(root, j["overrides"], Pointer(where, "overrides"), scope);
    return root;
  }

  GameObject& BuildObjectInPrefab(const Json& j, const std::string& where, Transform* parent, Scope& inner,
                                  size_t depth) {
    // The root does not exist until it is built; references are resolved at
    // the end, so the scope's root is filled in right after.
    size_t firstFixup = fixups_.size();
    GameObject& root = BuildObject(j, where, parent, inner, depth);
    // Gives this instance's references their starting point. Comparing the file pointers, not the
    // paths, tells apart two instances of one prefab. References of nested prefabs have another
    // pointer and already got their own root.
    for (size_t i = firstFixup; i < fixups_.size(); ++i)
      if (fixups_[i].scope.file == inner.file && !fixups_[i].scope.root) fixups_[i].scope.root = &root;
    return root;
  }

  // A prefab's path as named, with links and ".." resolved, and whether it
  // lies inside the content folders; the same prefab is named many times.
  const std::pair<std::filesystem::path, bool>& Resolved(const std::filesystem::path& file) {
    // The key is the path as joined, before links are resolved, so a repeated name costs no file
    // system access. Different spellings of one file get separate entries with the same canonical
    // path.
    auto it = resolved_.find(file);
    if (it == resolved_.end()) {
      std::filesystem::path canonical = Canonical(file);
      const bool inside = roots_.ContainResolved(canonical);
      it = resolved_.emplace(file, std::pair{std::move(canonical), inside}).first;
    }
    return it->second;
  }

  // Returns the prefab's document, reading its file at most once per load. All instances in a
  // scene therefore use the same text, even if the file changes meanwhile. The reference stays
  // valid because cache_ owns a share of the document until the build ends.
  const Json& Cached(const std::filesystem::path& file, const std::filesystem::path& canonical, const Scope& scope,
                     const std::string& where) {
    auto it = cache_.find(canonical);
    if (it != cache_.end()) return *it->second;
    // The file is read even if its decoded form is kept, since the text is what shows whether that
    // form is still current.
    FileRead bytes = ReadFile(file, SceneLoader::kMaxFileBytes);
    if (bytes.missing()) Fail(*scope.file, where, "prefab file '" + file.string() + "' does not exist");
    if (!bytes.ok()) throw LoadFailure{bytes.error};
    std::shared_ptr<const Json> kept = DecodedPrefabs::Find(canonical, bytes.bytes);
    if (!kept) {
      JsonRead read = ParseJson(bytes.bytes, file, {SceneLoader::kMaxFileBytes, SceneLoader::kMaxJsonDepth});
      if (!read.ok()) throw LoadFailure{read.error};
      Json doc = std::move(read.value);
      if (!doc.is_object() || !doc.contains("root"))
        Fail(file, "", "a prefab file must be a JSON object with one \"root\" object");
      for (auto& [key, _] : doc.items())
        if (key != "root") Fail(file, Pointer("", key), "unknown key '" + key + "' (expected \"root\")");
      if (!doc["root"].is_object()) Fail(file, "/root", "expected an object, got " + detail::TypeName(doc["root"]));
      // Stored only after the checks above, so a document found later needs no second check and
      // its "root" can be indexed directly; indexing a const document with an absent key is
      // undefined.
      kept = DecodedPrefabs::Keep(canonical, bytes.bytes, std::move(doc));
    }
    return *cache_.emplace(canonical, std::move(kept)).first->second;
  }

  void ApplyOverrides(GameObject& root, const Json& overrides, const std::string& where, const Scope& scope) {
    if (!overrides.is_object()) Fail(*scope.file, where, "expected an object keyed by paths inside the prefab");
    for (auto& [path, spec] : overrides.items()) {
      std::string at = Pointer(where, path);
      placeFile_ = scope.file;
      placeWhere_ = at;
      // An empty key means the instance's root. The lookup happens after earlier entries were
      // applied, so it sees objects they renamed or added.
      Transform* target = path.empty() ? &root.transform() : root.transform().Find(path);
      if (!target) Fail(*scope.file, at, "the prefab has no object at '" + path + "'");
      if (!spec.is_object()) Fail(*scope.file, at, "expected an object of overrides");
      static const std::set<std::string> keys{"name",  "active",     "position",       "rotation",
                                              "scale", "components", "add_components", "add_children"};
      for (auto& [key, _] : spec.items())
        if (!keys.count(key)) Fail(*scope.file, Pointer(at, key), "unknown override '" + key + "'");
      GameObject& object = target->gameObject();
      if (spec.contains("name")) {
        if (!spec["name"].is_string())
          Fail(*scope.file, Pointer(at, "name"), "expected a string, got " + detail::TypeName(spec["name"]));
        object.SetName(spec["name"].get<std::string>());
      }
      ApplyPlacement(object, spec, at, scope);
      if (spec.contains("components")) {
        const Json& comps = spec["components"];
        if (!comps.is_object())
          Fail(*scope.file, Pointer(at, "components"), "expected an object keyed by component type");
        for (auto& [typeName, values] : comps.items()) {
          std::string cat = Pointer(Pointer(at, "components"), typeName);
          Component* component = nullptr;
          // Takes the first component whose type name is exactly the key; a base type's name does
          // not match, and further components of the same type stay unchanged.
          for (auto& c : object.components())
            if (c->Type().name == typeName) {
              component = c.get();
              break;
            }
          if (!component) Fail(*scope.file, cat, "object '" + path + "' has no component '" + typeName + "'");
          SetFields(*component, values, cat, scope, {});
        }
      }
      if (spec.contains("add_components"))
        AddComponents(object, spec["add_components"], Pointer(at, "add_components"), scope);
      // The target may sit anywhere in the tree, so its depth is counted from its parents. Without
      // this, children added through overrides would escape the nesting limit.
      if (spec.contains("add_children"))
        AddChildren(object, spec["add_children"], Pointer(at, "add_children"), scope, DepthOf(object) + 1);
    }
  }

  // A path "/Player/Hand" is looked up from the scene's roots as "Player/Hand". Inside a prefab,
  // "Hand" starts at the instance's root and an empty path is that root. Without a scope root, the
  // path is looked up in the scene.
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
      if (!error.empty()) Fail(*f.scope.file, f.where, error);
    }
  }

  static size_t DepthOf(GameObject& object) {
    // Starts at 1 to match LoadScene, which builds top-level objects at depth 1.
    size_t depth = 1;
    for (Transform* t = object.transform().parent(); t; t = t->parent()) ++depth;
    return depth;
  }

  Scene& scene_;
  const ContentRoots& roots_;
  size_t objects_ = 0;
  size_t components_ = 0;
  // Points to the caller's path or into files_, and with placeWhere_ lets an unexpected exception
  // be reported at the last place the build noted.
  const std::filesystem::path* placeFile_ = nullptr;
  std::deque<std::filesystem::path> files_;  // the prefab files named, for Scope
  std::string placeWhere_;
  std::vector<Fixup> fixups_;
  // Canonical paths of the files being built, scene first and innermost prefab last.
  std::vector<std::filesystem::path> stack_;
  std::map<std::filesystem::path, std::shared_ptr<const Json>> cache_;
  SceneLoader::ResolvedPaths& resolved_;
  Scope current_;
  std::string where_;
};

}  // namespace

// A bare file name has no parent path, so "." stands for its folder. The assets folder is added
// only if it was found.
ContentRoots ContentRoots::ForFile(const std::filesystem::path& file) {
  std::vector<std::filesystem::path> folders{file.parent_path().empty() ? "." : file.parent_path()};
  std::string unused;
  if (std::filesystem::path assets = FindAssetRoot(unused); !assets.empty()) folders.push_back(assets);
  return ContentRoots(std::move(folders));
}

ContentRoots::ContentRoots(std::vector<std::filesystem::path> folders) {
  for (auto& f : folders) folders_.push_back(Canonical(f));
}

bool ContentRoots::Contain(const std::filesystem::path& file) const { return ContainResolved(Canonical(file)); }

bool ContentRoots::ContainResolved(const std::filesystem::path& canonical) const {
  for (auto& folder : folders_) {
    auto [f, c] = std::mismatch(folder.begin(), folder.end(), canonical.begin(), canonical.end());
    // A trailing separator leaves one empty element at the folder's end.
    if (f == folder.end() || (std::next(f) == folder.end() && f->empty())) return true;
  }
  return false;
}

std::string ContentRoots::Describe() const {
  std::string text;
  for (auto& f : folders_) text += (text.empty() ? "'" : ", '") + f.string() + "'";
  return text;
}

std::string SceneLoader::LoadFile(const std::filesystem::path& file) {
  // Empty roots would refuse every file, so they are replaced before the build starts.
  ContentRoots roots = roots_.empty() ? ContentRoots::ForFile(file) : roots_;
  SceneLoader::ResolvedPaths own;
  // The builder keeps references to the roots and the path map, and is created outside the try
  // block so that its place can still be asked for in the handler.
  Builder builder(scene_, roots, shared_ ? *shared_ : own);
  try {
    builder.LoadScene(file);
  } catch (const LoadFailure& failure) {
    return OneLine(failure.line);
  } catch (const std::exception& e) {
    // Whatever the checks above missed still ends as an error line, not a crash.
    std::string what = e.what();
    // Removes the JSON library's prefix, so "[json.exception.type_error.302] type must be string"
    // is reported as "type must be string". Other messages stay whole, even if they contain "] ".
    if (auto p = what.find("] "); p != std::string::npos && what.rfind("[json.exception.", 0) == 0)
      what.erase(0, p + 2);
    return OneLine(builder.Place() + ": " + what);
  }
  return {};
}

}  // namespace platform
