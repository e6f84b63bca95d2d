// Plain records mirroring the engine's vector and quaternion with public float
// fields, so positions and rotations can be kept in stored data and in scene
// files ([x, y, z] and [x, y, z, w] arrays). They convert implicitly to and
// from platform::Vec3 / platform::Quat, copying the components unchanged (a
// quaternion is not normalised), and print themselves in brackets with the
// global locale's decimal separator: "[1, 2.5, -3]".
#pragma once

#include <string>

#include "platform/base/math.h"
#include "platform/core/field_codec.h"

namespace framework::utils {

struct SerializableVector3 {
  float x = 0, y = 0, z = 0;

  SerializableVector3() = default;
  SerializableVector3(float rX, float rY, float rZ) : x(rX), y(rY), z(rZ) {}
  SerializableVector3(const platform::Vec3& v) : x(v.x), y(v.y), z(v.z) {}
  operator platform::Vec3() const { return {x, y, z}; }

  /// "[x, y, z]", each with up to 7 significant digits.
  std::string ToString() const;
  friend bool operator==(const SerializableVector3&, const SerializableVector3&) = default;
};

struct SerializableQuaternion {
  float x = 0, y = 0, z = 0, w = 0;

  SerializableQuaternion() = default;
  SerializableQuaternion(float rX, float rY, float rZ, float rW) : x(rX), y(rY), z(rZ), w(rW) {}
  SerializableQuaternion(const platform::Quat& q) : x(q.x), y(q.y), z(q.z), w(q.w) {}
  // GLM's constructor takes w first.
  operator platform::Quat() const { return platform::Quat(w, x, y, z); }

  /// "[x, y, z, w]", each with up to 7 significant digits.
  std::string ToString() const;
  friend bool operator==(const SerializableQuaternion&, const SerializableQuaternion&) = default;
};

}  // namespace framework::utils

// Scene-file fields: read whole arrays before the record is written, so a bad
// array leaves the field as it was.
template <>
struct platform::FieldCodec<framework::utils::SerializableVector3> {
  static std::string Load(framework::utils::SerializableVector3& out, const Json& j, LoadContext&) {
    float c[3];
    std::string error = detail::LoadFloats(c, 3, j, "[x, y, z]");
    if (error.empty()) out = {c[0], c[1], c[2]};
    return error;
  }
  static void Copy(framework::utils::SerializableVector3& dst, const framework::utils::SerializableVector3& src,
                   const CloneMap&) {
    dst = src;
  }
};

template <>
struct platform::FieldCodec<framework::utils::SerializableQuaternion> {
  static std::string Load(framework::utils::SerializableQuaternion& out, const Json& j, LoadContext&) {
    float c[4];
    std::string error = detail::LoadFloats(c, 4, j, "[x, y, z, w]");
    if (error.empty()) out = {c[0], c[1], c[2], c[3]};
    return error;
  }
  static void Copy(framework::utils::SerializableQuaternion& dst, const framework::utils::SerializableQuaternion& src,
                   const CloneMap&) {
    dst = src;
  }
};
