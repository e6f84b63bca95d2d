// How each field type is read from a scene file and copied by Instantiate.
// Other modules add codecs for their own value types by specialising
// FieldCodec<T> with `Load` (returns an error text, empty on success), `Copy`,
// and, for references, a `Target` type.
#pragma once

#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/object.h"
#include "platform/core/reflection.h"

namespace platform {

class GameObject;
class Object;
class Transform;

namespace detail {
std::string TypeName(const Json& j);
std::string LoadFloats(float* out, size_t n, const Json& j, const char* what);
/// A number that fits a float (JSON numbers are doubles).
std::string LoadFloat(float& out, const Json& j);

/// The first component on `object` that the query takes, or nullptr.
Object* FindComponent(GameObject* object, const TypeQuery& query);
Object* AsObject(GameObject* object);
Object* TransformOf(GameObject* object);
std::string PathOf(const GameObject* object);
}  // namespace detail

template <class T>
struct FieldCodec {
  static std::string Load(T& out, const Json& j, LoadContext&) {
    if constexpr (std::is_same_v<T, bool>) {
      if (!j.is_boolean()) return "expected true or false, got " + detail::TypeName(j);
      out = j.get<bool>();
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
      using Stored = std::conditional_t<std::is_enum_v<T>, int, T>;
      if (!j.is_number_integer()) return "expected an integer, got " + detail::TypeName(j);
      // Unsigned JSON numbers above the signed range would wrap in get<long long>.
      if (j.is_number_unsigned() &&
          j.get<unsigned long long>() > (unsigned long long)std::numeric_limits<Stored>::max())
        return "integer " + std::to_string(j.get<unsigned long long>()) + " is out of range";
      auto v = j.get<long long>();
      if (v < (long long)std::numeric_limits<Stored>::min() || v > (long long)std::numeric_limits<Stored>::max())
        return "integer " + std::to_string(v) + " is out of range";
      out = T(Stored(v));
    } else if constexpr (std::is_same_v<T, float>) {
      return detail::LoadFloat(out, j);
    } else if constexpr (std::is_floating_point_v<T>) {
      if (!j.is_number()) return "expected a number, got " + detail::TypeName(j);
      out = j.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!j.is_string()) return "expected a string, got " + detail::TypeName(j);
      out = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, Vec2>) {
      return detail::LoadFloats(&out.x, 2, j, "[x, y]");
    } else if constexpr (std::is_same_v<T, Vec3>) {
      return detail::LoadFloats(&out.x, 3, j, "[x, y, z]");
    } else if constexpr (std::is_same_v<T, Vec4>) {
      return detail::LoadFloats(&out.x, 4, j, "[x, y, z, w]");
    } else if constexpr (std::is_same_v<T, Color>) {
      if (j.is_array() && j.size() == 3) return detail::LoadFloats(&out.r, 3, j, "[r, g, b] or [r, g, b, a]");
      return detail::LoadFloats(&out.r, 4, j, "[r, g, b] or [r, g, b, a]");
    } else {
      static_assert(sizeof(T) == 0, "no FieldCodec for this field type");
    }
    return {};
  }
  static void Copy(T& dst, const T& src, const CloneMap&) { dst = src; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static std::string Load(std::vector<T>& out, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) return "expected an array, got " + detail::TypeName(j);
    out.assign(j.size(), T{});
    for (size_t i = 0; i < j.size(); ++i) {
      std::string err = FieldCodec<T>::Load(out[i], j[i], ctx);
      if (!err.empty()) return "element " + std::to_string(i) + ": " + err;
    }
    return {};
  }
  static void Copy(std::vector<T>& dst, const std::vector<T>& src, const CloneMap& map) {
    dst.assign(src.size(), T{});
    for (size_t i = 0; i < src.size(); ++i) FieldCodec<T>::Copy(dst[i], src[i], map);
  }
};

/// References are written as the path of an object ("Body/Arm_L/Hand") or null;
/// a component reference takes the first component of its type on that object.
template <class T>
struct FieldCodec<Ref<T>> {
  using Target = T;
  static std::string Load(Ref<T>& out, const Json& j, LoadContext& ctx) {
    out = nullptr;
    if (j.is_null()) return {};
    std::string path;
    if (j.is_string())
      path = j.get<std::string>();
    else if (j.is_object() && j.contains("object") && j["object"].is_string())
      path = j["object"].get<std::string>();
    else
      return "expected an object path or null, got " + detail::TypeName(j);
    ctx.DeferReference(path, [&out, path](GameObject* object) -> std::string {
      if (!object) return "no object at path '" + path + "'";
      Object* target = nullptr;
      if constexpr (std::is_same_v<T, GameObject>)
        target = detail::AsObject(object);
      else if constexpr (std::is_same_v<T, Transform>)
        target = detail::TransformOf(object);
      else
        target = detail::FindComponent(object, QueryOf<T>());
      if (!target) return "object '" + path + "' has no component of the field's type";
      out = static_cast<T*>(target);
      return {};
    });
    return {};
  }
  static void Copy(Ref<T>& dst, const Ref<T>& src, const CloneMap& map) { dst = static_cast<T*>(map.Map(src.Get())); }
};

}  // namespace platform
