#include "platform/core/reflection.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/core/camera.h"
#include "platform/core/game_object.h"

namespace platform {

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  static bool coreRegistered = false;
  // The core types register on first use; their Reflect() calls come back
  // here, so the flag is set before registering.
  if (!coreRegistered) {
    coreRegistered = true;
    registry.Register<Component>("Component");
    registry.Register<Behaviour>("Behaviour").SetBase(registry.Find<Component>());
    registry.Register<Transform>("Transform").SetBase(registry.Find<Component>());
    registry.Register<Camera>("Camera");
  }
  return registry;
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type, std::unique_ptr<Component> (*create)(),
                            bool (*isInstance)(const Component&), const TypeQuery& (*queryOf)(),
                            void (*reflect)(TypeInfo&)) {
  auto info = std::make_unique<TypeInfo>(name, type, static_cast<std::uint32_t>(byName_.size()));
  TypeInfo& ref = *info;
  if (create) ref.create = create;
  ref.isInstance = isInstance;
  ref.queryOf_ = queryOf;
  if (reflect) ref.reflect_ = reflect;
  byType_[type] = &ref;
  byName_[std::move(name)] = std::move(info);
  return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::Names() const {
  std::vector<std::string> names;
  for (auto& [name, _] : byName_) names.push_back(name);
  return names;
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  for (const TypeInfo* t = this; t; t = t->Base())
    for (const auto& f : t->Fields())
      if (f.name == field) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
  for (const TypeInfo* t = this; t; t = t->Base())
    for (const auto& m : t->Methods())
      if (m.name == method) return &m;
  return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->Base())
    if (t == &other) return true;
  return false;
}

bool TypeInfo::Learn(const Component& instance, const TypeQuery& query) const {
  if (query.id >= isA_.size()) isA_.resize(query.id + 1, -1);
  const bool matches = query.matches(instance);
  isA_[query.id] = matches ? 1 : 0;
  return matches;
}

bool RefFieldOps::Accepts(const Object& object) const {
  if (!componentQuery) return isExactly && isExactly(object);
  const TypeQuery* query = componentQuery();
  const Component* component = object.AsComponent();
  return query && component && component->Type().Is(*component, *query);
}

bool RefFieldOps::Exactly(const Object& object) const {
  if (!componentQuery) return isExactly && isExactly(object);
  const TypeInfo* type = componentType();
  const Component* component = object.AsComponent();
  return type && component && component->Type().type == type->type;
}

namespace detail {

std::uint32_t NextQueryId() {
  static std::uint32_t next = 0;
  return next++;
}

std::string TypeName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::number_float:
      return "a real number";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "an integer";
    default:
      return "an unusable value";
  }
}

std::string LoadFloats(float* out, size_t n, const Json& j, const char* what) {
  if (!j.is_array() || j.size() != n) return std::string("expected ") + what + ", got " + TypeName(j);
  for (size_t i = 0; i < n; ++i) {
    if (!j[i].is_number()) return std::string("expected ") + what + " of numbers";
    if (std::string error = LoadFloat(out[i], j[i]); !error.empty())
      return "element " + std::to_string(i) + ": " + error;
  }
  return {};
}

std::string LoadFloat(float& out, const Json& j) {
  if (!j.is_number()) return "expected a number, got " + TypeName(j);
  double v = j.get<double>();
  if (!(std::fabs(v) <= double(std::numeric_limits<float>::max())))
    return "number " + NumberText(v) + " does not fit a float";
  out = float(v);
  return {};
}

FieldInfo& AddField(TypeInfo& info, std::string name, std::initializer_list<std::type_index> markers) {
  FieldInfo& field = info.fields_.emplace_back();
  field.name = std::move(name);
  field.markers.assign(markers);
  return field;
}

std::string NumberText(double v) {
  char text[32];
  if (std::fabs(v) < 1e15 && v == std::floor(v))
    std::snprintf(text, sizeof text, "%.0f", v);
  else
    std::snprintf(text, sizeof text, "%g", v);
  return text;
}

Object* FindComponent(GameObject* object, const TypeQuery& query) { return object->FindComponent(query); }

Object* AsObject(GameObject* object) { return object; }
Object* TransformOf(GameObject* object) { return &object->transform(); }
std::string PathOf(const GameObject* object) { return object ? object->Path() : std::string("(none)"); }

}  // namespace detail
}  // namespace platform
