// Shader property names and the built-in lit and unlit programs.
#include "platform/render/shader.h"

#include <mutex>
#include <string>
#include <unordered_map>

namespace platform {
namespace {

struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct PropertyTable {
  std::mutex mutex;
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids;
  std::vector<std::string> names;
};

PropertyTable& Table() {
  static PropertyTable table;
  return table;
}

// Shared by the lit and unlit programs: world position, normal and uv.
constexpr const char* kSurfaceVertex = R"(#version 300 es
in vec3 a_position;
in vec3 a_normal;
in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform mat3 u_normalMatrix;
out vec3 v_worldPosition;
out vec3 v_normal;
out vec2 v_uv;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_worldPosition = world.xyz;
  v_normal = u_normalMatrix * a_normal;
  v_uv = a_uv;
  gl_Position = u_viewProjection * world;
}
)";

// A soft, stylised look: wrapped diffuse so the dark side never goes black,
// sky/ground ambient for shape, a gentle highlight and a rim that separates
// the figure from the background.
constexpr const char* kLitFragment = R"(#version 300 es
precision highp float;
in vec3 v_worldPosition;
in vec3 v_normal;
in vec2 v_uv;
uniform vec4 u_color;
uniform sampler2D u_texture;
uniform vec3 u_cameraPosition;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_skyColor;
uniform vec3 u_groundColor;
uniform vec4 u_rim;
out vec4 o_color;
void main() {
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
  vec3 v = normalize(u_cameraPosition - v_worldPosition);
  vec3 l = -u_lightDirection;  // of unit length (the renderer's)
  vec4 base = u_color;
#ifdef HAS_TEXTURE
  base *= texture(u_texture, v_uv);
#endif
  float ndl = dot(n, l);
  float diffuse = smoothstep(-0.35, 1.0, ndl);
  vec3 ambient = mix(u_groundColor, u_skyColor, n.y * 0.5 + 0.5);
  // Powers by repeated squaring: pow() costs far more on software rasterizers.
  // The half vector's length divides the one dot product it is used in.
  vec3 h = l + v;
  float s = max(dot(n, h), 0.0) * inversesqrt(max(dot(h, h), 1e-12));
  s *= s; s *= s; s *= s; s *= s;  // s^16
  float highlight = s * s * s * 0.22 * smoothstep(0.0, 0.2, ndl);  // s^48
  float edge = 1.0 - clamp(dot(n, v), 0.0, 1.0);
  float rim = edge * edge * edge * u_rim.a;
  vec3 color = base.rgb * (ambient + u_lightColor * diffuse) + u_lightColor * highlight + u_rim.rgb * rim;
  o_color = vec4(min(color, vec3(1.0)), base.a);
}
)";

constexpr const char* kUnlitFragment = R"(#version 300 es
precision highp float;
in vec3 v_worldPosition;
in vec3 v_normal;
in vec2 v_uv;
uniform vec4 u_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
  vec4 base = u_color;
#ifdef HAS_TEXTURE
  base *= texture(u_texture, v_uv);
#endif
  o_color = base;
}
)";

}  // namespace

int ShaderPropertyId(std::string_view name) {
  PropertyTable& t = Table();
  std::lock_guard lock(t.mutex);
  if (auto it = t.ids.find(name); it != t.ids.end()) return it->second;
  const int id = static_cast<int>(t.names.size());
  t.names.emplace_back(name);
  t.ids.emplace(std::string(name), id);
  return id;
}

std::string_view ShaderPropertyName(int id) {
  PropertyTable& t = Table();
  std::lock_guard lock(t.mutex);
  if (id < 0 || id >= static_cast<int>(t.names.size())) return {};
  return t.names[id];  // entries are never removed, so the view stays valid
}

Shader::Shader(std::string name, std::string vertexSource, std::string fragmentSource)
    : name_(std::move(name)),
      vertex_(std::move(vertexSource)),
      fragment_(std::move(fragmentSource)),
      mayDiscard_(fragment_.find("discard") != std::string::npos) {}

std::shared_ptr<Shader> Shader::FromSource(std::string name, std::string vertexSource, std::string fragmentSource) {
  return std::make_shared<Shader>(std::move(name), std::move(vertexSource), std::move(fragmentSource));
}

const std::shared_ptr<Shader>& Shader::Lit() {
  static const std::shared_ptr<Shader> shader = FromSource("Lit", kSurfaceVertex, kLitFragment);
  return shader;
}

const std::shared_ptr<Shader>& Shader::Unlit() {
  static const std::shared_ptr<Shader> shader = FromSource("Unlit", kSurfaceVertex, kUnlitFragment);
  return shader;
}

}  // namespace platform
