// Materials: a shader, a main colour, an optional texture, how the surface
// blends, and named float or vector values that reach the shader as uniforms
// of the same name.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"

namespace platform {

enum class BlendMode : std::uint8_t { Opaque, Alpha, Additive };

struct MaterialValue {
  int id;      // ShaderPropertyId
  Vec4 value;  // a float lives in x
  bool isFloat;
};

class Material {
 public:
  Material() = default;
  explicit Material(std::shared_ptr<Shader> shader_, Color color_ = Color::White())
      : shader(std::move(shader_)), color(color_) {}

  std::shared_ptr<Shader> shader;  // null draws with Shader::Lit()
  Color color = Color::White();
  std::shared_ptr<Texture> texture;
  BlendMode blend = BlendMode::Opaque;
  bool doubleSided = false;

  void SetFloat(std::string_view name, float value) { SetFloat(ShaderPropertyId(name), value); }
  void SetVector(std::string_view name, Vec4 value) { SetVector(ShaderPropertyId(name), value); }
  void SetFloat(int id, float value) { Set(id, Vec4(value, 0, 0, 0), true); }
  void SetVector(int id, Vec4 value) { Set(id, value, false); }
  std::optional<float> GetFloat(std::string_view name) const;
  std::optional<Vec4> GetVector(std::string_view name) const;
  bool HasValue(std::string_view name) const;
  std::span<const MaterialValue> Values() const { return values_; }

  const Shader& EffectiveShader() const { return shader ? *shader : *Shader::Lit(); }

 private:
  void Set(int id, Vec4 value, bool isFloat);
  const MaterialValue* Find(int id) const;
  std::vector<MaterialValue> values_;
};

}  // namespace platform
