// Per-class declarations of editor fields, injection points and callable
// operations. A component class declares them once, in a static
// `Reflect(TypeBuilder<T>&)`; the one declaration serves scene loading,
// Instantiate (field-by-field copies) and the framework's injector.
//
//   static void Reflect(platform::TypeBuilder<Spinner>& t) {
//     t.Base<platform::Behaviour>();
//     t.Field("Speed", &Spinner::Speed);
//     t.Field("_camera", &Spinner::_camera, framework::di::In{});  // injected
//     t.Method("Reverse", &Spinner::Reverse);                      // for buttons
//   }
//
// and is registered with `TypeRegistry::Instance().Register<Spinner>("Spinner")`.
// Fields that carry markers (injection points) are filled by the injector,
// not by scene files.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/object.h"
#include "platform/core/table_function.h"

namespace platform {

class Component;
class GameObject;
using Json = nlohmann::json;

/// What a field loader can ask of the loader: references by path are
/// resolved only once every object of the file exists.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  /// `assign` receives the object at `path` (nullptr when no such object) and
  /// returns an error text, empty on success.
  virtual void DeferReference(std::string path, std::function<std::string(GameObject*)> assign) = 0;
};

/// Maps originals to their copies during Instantiate; anything outside the
/// copied hierarchy maps to itself.
class CloneMap {
 public:
  virtual ~CloneMap() = default;
  virtual Object* Map(Object* original) const = 0;
};

struct FieldInfo;
struct TypeInfo;

namespace detail {
/// Appends a field named `name` to `info`, to be filled in by the caller.
FieldInfo& AddField(TypeInfo& info, std::string name, std::initializer_list<std::type_index> markers);
}  // namespace detail

/// A look-up of components by C++ class: a dense id for per-object and
/// per-scene tables, and the test of one component, which each registered
/// type runs once and remembers.
struct TypeQuery {
  std::uint32_t id;
  bool (*matches)(const Component&);
};

namespace detail {
std::uint32_t NextQueryId();
}  // namespace detail

/// The query of T (T or a class derived from it).
template <class T>
const TypeQuery& QueryOf() {
  static const TypeQuery query{detail::NextQueryId(), [](const Component& c) {
                                 if constexpr (std::is_base_of_v<T, Component>)
                                   return true;
                                 else
                                   return dynamic_cast<const T*>(&c) != nullptr;
                               }};
  return query;
}

/// What the injector and the loader need of a reference field. A field to a
/// component type knows that type by its registration, so matching an object
/// is a comparison of registered types, not a cast.
struct RefFieldOps {
  /// The query of the component type the field refers to (resolved on first
  /// use), or null for fields to other objects (a game object, a signal bus).
  TableFunction<const TypeQuery*()> componentQuery;
  /// For fields to other objects: is `object` exactly of the field's type?
  TableFunction<bool(const Object&)> isExactly;
  TableFunction<void(Component&, Object*)> set;  // nullptr clears the field
  TableFunction<Object*(const Component&)> get;

  /// Is `object` of the field's type (or derived from it)?
  bool Accepts(const Object& object) const;
  /// Is `object` of exactly the field's type?
  bool Exactly(const Object& object) const;
  /// The type named by the field, when it is a registered component type.
  TableFunction<const TypeInfo*()> componentType;
};

struct FieldInfo {
  std::string name;
  std::vector<std::type_index> markers;
  TableFunction<std::string(Component&, const Json&, LoadContext&)> load;
  TableFunction<void(Component& dst, const Component& src, const CloneMap&)> copy;
  std::optional<RefFieldOps> ref;

  bool IsInjected() const { return !markers.empty(); }
  template <class Marker>
  bool Has() const {
    for (auto& m : markers)
      if (m == std::type_index(typeid(Marker))) return true;
    return false;
  }
};

/// Argument of a persistent event listener (a button's bound operation).
using EventArg = std::variant<std::monostate, bool, int, float, std::string>;

struct MethodInfo {
  std::string name;
  size_t argIndex;  // which EventArg alternative the operation takes
  TableFunction<void(Component&, const EventArg&)> invoke;
};

template <class T>
class TypeBuilder;

/// A registered class. Its base, fields, operations and required components
/// come from the class's Reflect(), which runs when one of them is first
/// asked for: a program registers every class at its start, and a class
/// that none of its scenes has used yet has built no tables.
struct TypeInfo {
  TypeInfo(std::string name_, std::type_index type_, std::uint32_t index_)
      : name(std::move(name_)), type(type_), index(index_) {}

  std::string name;
  std::type_index type;
  /// Dense number in registration order: indexes per-type tables.
  std::uint32_t index;
  TableFunction<std::unique_ptr<Component>()> create;  // empty for abstract classes
  TableFunction<bool(const Component&)> isInstance;

  /// The registered base class, or null.
  const TypeInfo* Base() const {
    Reflected();
    return base_;
  }
  /// For classes without a Reflect() that names their base.
  void SetBase(const TypeInfo* base) { base_ = base; }
  /// Own fields, declaration order.
  const std::vector<FieldInfo>& Fields() const {
    Reflected();
    return fields_;
  }
  const std::vector<MethodInfo>& Methods() const {
    Reflected();
    return methods_;
  }
  /// Components that an object carrying this one must also carry; adding
  /// this component adds them first when they are missing.
  const std::vector<std::type_index>& RequiredComponents() const {
    Reflected();
    return requiredComponents_;
  }

  /// Field by name, searching base classes too.
  const FieldInfo* FindField(std::string_view field) const;
  const MethodInfo* FindMethod(std::string_view method) const;
  bool IsA(const TypeInfo& other) const;
  /// Whether a component of this type (its exact type) is taken by `query`:
  /// learnt from `instance` the first time, then one look-up.
  bool Is(const Component& instance, const TypeQuery& query) const {
    if (query.id < isA_.size() && isA_[query.id] >= 0) return isA_[query.id] != 0;
    return Learn(instance, query);
  }
  /// The query that takes exactly the components of this type and derived ones.
  const TypeQuery& Query() const { return queryOf_(); }
  /// Own fields first, then the base's, up to the root.
  template <class F>
  void ForEachField(F&& f) const {
    for (const TypeInfo* t = this; t; t = t->Base())
      for (const auto& field : t->Fields()) f(field);
  }

 private:
  template <class T>
  friend class TypeBuilder;
  friend class TypeRegistry;
  friend FieldInfo& detail::AddField(TypeInfo&, std::string, std::initializer_list<std::type_index>);

  bool Learn(const Component& instance, const TypeQuery& query) const;
  void Reflected() const {
    if (reflect_) std::call_once(reflected_, [this] { reflect_(const_cast<TypeInfo&>(*this)); });
  }

  const TypeInfo* base_ = nullptr;
  std::vector<FieldInfo> fields_;
  std::vector<MethodInfo> methods_;
  std::vector<std::type_index> requiredComponents_;
  TableFunction<void(TypeInfo&)> reflect_;   // the class's Reflect(), empty without one
  const TypeQuery& (*queryOf_)() = nullptr;  // QueryOf<T>, whose id is drawn at its first use
  mutable std::once_flag reflected_;
  mutable std::vector<std::int8_t> isA_;  // by query id: -1 not yet known
};

class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  template <class T>
  TypeInfo& Register(std::string name);

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  template <class T>
  const TypeInfo* Find() const {
    return Find(std::type_index(typeid(T)));
  }
  std::vector<std::string> Names() const;

 private:
  // The part of Register that is the same for every class: the one copy of
  // it keeps each class's registration small. The class's own functions
  // come as plain function pointers, so that the tables call them through
  // one shared function for each signature.
  TypeInfo& Add(std::string name, std::type_index type, std::unique_ptr<Component> (*create)(),
                bool (*isInstance)(const Component&), const TypeQuery& (*queryOf)(), void (*reflect)(TypeInfo&));

  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::map<std::type_index, TypeInfo*> byType_;
};

template <class T>
struct FieldCodec;  // see field_codec.h

namespace detail {
std::string NumberText(double v);
}  // namespace detail

/// Further rules for a field just declared, applied when a scene sets it.
template <class T, class F>
class FieldSetup {
 public:
  FieldSetup(FieldInfo& field, F T::*member) : field_(field), member_(member) {}

  /// Refuses a scene value for which `check` returns an error text.
  FieldSetup& Check(TableFunction<std::string(const F&)> check) {
    field_.load = [load = std::move(field_.load), member = member_, check = std::move(check)](
                      Component& c, const Json& j, LoadContext& ctx) -> std::string {
      if (std::string error = load(c, j, ctx); !error.empty()) return error;
      return check(static_cast<T&>(c).*member);
    };
    return *this;
  }

  /// Refuses a scene value outside [lo, hi]: for the fields that drive loops
  /// and pools, so that no scene can ask for endless work.
  FieldSetup& Range(F lo, F hi) {
    return Check([lo, hi](const F& v) -> std::string {
      if (v >= lo && v <= hi) return {};
      return detail::NumberText(double(v)) + " is outside the allowed range " + detail::NumberText(double(lo)) +
             " to " + detail::NumberText(double(hi));
    });
  }

 private:
  FieldInfo& field_;
  F T::*member_;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class B>
  void Base() {
    static_assert(std::is_base_of_v<B, T>);
    info_.base_ = TypeRegistry::Instance().Find<B>();
  }

  template <class F, class... Markers>
  FieldSetup<T, F> Field(std::string name, F T::*member, Markers...);

  /// An injection point to a component type that this library only
  /// declares: it is matched by the type's registered name, so the library
  /// that defines the type is not needed here.
  template <class C, template <class> class R, class... Markers>
  void FieldOfRegisteredType(std::string name, R<C> T::*member, std::string typeName, Markers...);

  template <class C>
  void Requires() {
    info_.requiredComponents_.push_back(std::type_index(typeid(C)));
  }

  void Method(std::string name, void (T::*method)());
  template <class A>
  void Method(std::string name, void (T::*method)(A));

 private:
  TypeInfo& info_;
};

}  // namespace platform

#include "platform/core/field_codec.h"

namespace platform {

namespace detail {
template <class T>
std::unique_ptr<Component> Create() {
  return std::unique_ptr<Component>(new T());
}
template <class T>
bool IsInstance(const Component& c) {
  if constexpr (std::is_same_v<T, Component>)
    return true;
  else
    return dynamic_cast<const T*>(&c) != nullptr;
}
template <class T>
void Reflect(TypeInfo& info) {
  TypeBuilder<T> builder(info);
  T::Reflect(builder);
}
}  // namespace detail

template <class T>
TypeInfo& TypeRegistry::Register(std::string name) {
  std::unique_ptr<Component> (*create)() = nullptr;
  if constexpr (!std::is_abstract_v<T>) create = &detail::Create<T>;
  void (*reflect)(TypeInfo&) = nullptr;
  if constexpr (requires(TypeBuilder<T> & b) { T::Reflect(b); }) reflect = &detail::Reflect<T>;
  return Add(std::move(name), std::type_index(typeid(T)), create, &detail::IsInstance<T>, &QueryOf<T>, reflect);
}

template <class T>
template <class F, class... Markers>
FieldSetup<T, F> TypeBuilder<T>::Field(std::string name, F T::*member, Markers...) {
  FieldInfo& field = detail::AddField(info_, std::move(name), {std::type_index(typeid(Markers))...});
  field.load = [member](Component& c, const Json& j, LoadContext& ctx) {
    return FieldCodec<F>::Load(static_cast<T&>(c).*member, j, ctx);
  };
  field.copy = [member](Component& dst, const Component& src, const CloneMap& map) {
    FieldCodec<F>::Copy(static_cast<T&>(dst).*member, static_cast<const T&>(src).*member, map);
  };
  if constexpr (requires { typename FieldCodec<F>::Target; }) {
    using Target = typename FieldCodec<F>::Target;
    RefFieldOps ops;
    if constexpr (std::is_base_of_v<Component, Target>) {
      ops.componentQuery = [] { return &QueryOf<Target>(); };
      ops.componentType = [] { return TypeRegistry::Instance().Find<Target>(); };
    } else {
      ops.isExactly = [](const Object& o) { return typeid(o) == typeid(Target); };
    }
    // The injector and the loader hand over only objects that Accepts took.
    ops.set = [member](Component& c, Object* o) { static_cast<T&>(c).*member = static_cast<Target*>(o); };
    ops.get = [member](const Component& c) -> Object* { return (static_cast<const T&>(c).*member).Get(); };
    field.ref = std::move(ops);
  }
  return FieldSetup<T, F>(field, member);
}

template <class T>
template <class C, template <class> class R, class... Markers>
void TypeBuilder<T>::FieldOfRegisteredType(std::string name, R<C> T::*member, std::string typeName, Markers...) {
  FieldInfo& field = detail::AddField(info_, std::move(name), {std::type_index(typeid(Markers))...});
  field.load = [typeName](Component&, const Json&, LoadContext&) {
    return "a reference to " + typeName + " is filled by injection, not by the scene file";
  };
  field.copy = [member](Component& dst, const Component& src, const CloneMap& map) {
    Object* original = Object::Resolve((static_cast<const T&>(src).*member).Id());
    Object* copy = original ? map.Map(original) : nullptr;
    static_cast<T&>(dst).*member = R<C>::FromId(copy ? copy->Id() : ObjectId{});
  };
  RefFieldOps ops;
  ops.componentType = [typeName, type = static_cast<const TypeInfo*>(nullptr)]() mutable {
    if (!type) type = TypeRegistry::Instance().Find(typeName);
    return type;
  };
  ops.componentQuery = [typeName]() -> const TypeQuery* {
    const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
    return type ? &type->Query() : nullptr;
  };
  ops.set = [member](Component& c, Object* o) { static_cast<T&>(c).*member = R<C>::FromId(o ? o->Id() : ObjectId{}); };
  ops.get = [member](const Component& c) { return Object::Resolve((static_cast<const T&>(c).*member).Id()); };
  field.ref = std::move(ops);
}

template <class T>
void TypeBuilder<T>::Method(std::string name, void (T::*method)()) {
  info_.methods_.push_back(
      {std::move(name), 0, [method](Component& c, const EventArg&) { (static_cast<T&>(c).*method)(); }});
}

template <class T>
template <class A>
void TypeBuilder<T>::Method(std::string name, void (T::*method)(A)) {
  using Arg = std::decay_t<A>;
  constexpr size_t index = std::is_same_v<Arg, bool>    ? 1
                           : std::is_same_v<Arg, int>   ? 2
                           : std::is_same_v<Arg, float> ? 3
                                                        : 4;
  static_assert(index != 4 || std::is_same_v<Arg, std::string>, "event operations take bool, int, float or string");
  info_.methods_.push_back({std::move(name), index, [method](Component& c, const EventArg& arg) {
                              (static_cast<T&>(c).*method)(std::get<index>(arg));
                            }});
}

}  // namespace platform
