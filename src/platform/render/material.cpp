// Named values of a material.
#include "platform/render/material.h"

namespace platform {

// Each id has at most one entry: setting it again replaces both the value and its type, so a float
// can become a vector.
void Material::Set(int id, Vec4 value, bool isFloat) {
  for (MaterialValue& v : values_) {
    if (v.id == id) {
      v.value = value;
      v.isFloat = isFloat;
      return;
    }
  }
  values_.push_back({id, value, isFloat});
}

// The pointer is into values_, so a later Set that adds an entry may invalidate it.
const MaterialValue* Material::Find(int id) const {
  for (const MaterialValue& v : values_) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

std::optional<float> Material::GetFloat(std::string_view name) const {
  const MaterialValue* v = Find(ShaderPropertyId(name));
  if (!v) return std::nullopt;
  // The type is not checked: a value set as a vector yields its x component.
  return v->value.x;
}

std::optional<Vec4> Material::GetVector(std::string_view name) const {
  const MaterialValue* v = Find(ShaderPropertyId(name));
  if (!v) return std::nullopt;
  return v->value;
}

bool Material::HasValue(std::string_view name) const { return Find(ShaderPropertyId(name)) != nullptr; }

}  // namespace platform
