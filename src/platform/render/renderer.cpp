// The renderer's frame and its GL resources: programs, uploads, blending.
#include "platform/render/renderer.h"

#include <array>

#include "platform/base/heap.h"
#include "platform/base/log.h"
#include "platform/render/renderer_impl.h"

namespace platform {
namespace {

// Builds GL programs, mesh buffers and textures on demand, then opens and closes the frame that
// the passes draw in. Shaders, meshes and textures carry their own GL names: Use, Upload and Bind
// look there first, create or refresh what is stale, and remember failures of programs and meshes.
// Create needs a current context and sets up the vertex arrays for UI and particles. BeginFrame
// clears and resets the frame's state, and EndFrame closes open passes. The destructor needs the
// context too, because it frees the names held by the process-wide shaders and glyph atlas as well
// as its own.
constexpr const char* kBuiltinNames[kBuiltinCount] = {
    "u_model",          "u_viewProjection", "u_normalMatrix", "u_color",       "u_texture",       "u_cameraPosition",
    "u_lightDirection", "u_lightColor",     "u_skyColor",     "u_groundColor", "u_rim",           "u_outlineWidth",
    "u_viewportSize",   "u_cameraRight",    "u_cameraUp",     "u_screenSize",  "u_particleShape", "_CameraDepthTexture",
};

// Pushes each vertex out along its normal by a constant number of pixels in
// screen space, so the outline keeps its width at any distance.
constexpr const char* kOutlineVertex = R"(#version 300 es
in vec3 a_position;
in vec3 a_normal;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform mat3 u_normalMatrix;
uniform float u_outlineWidth;
uniform vec2 u_viewportSize;
void main() {
  vec4 clip = u_viewProjection * (u_model * vec4(a_position, 1.0));
  vec3 n = normalize(u_normalMatrix * a_normal);
  vec2 d = (u_viewProjection * vec4(n, 0.0)).xy * u_viewportSize;
  float len = length(d);
  vec2 dir = len > 1e-6 ? d / len : vec2(0.0);
  clip.xy += dir * (u_outlineWidth * 2.0 / u_viewportSize) * clip.w;
  gl_Position = clip;
}
)";

// A billboard: the corner is turned and scaled in its own plane, then laid along the camera's
// right and up vectors. i_size holds the size in x and the rotation in y. With size 2 and no
// rotation, corner (0.5, 0.5) moves by (1, 1) in world units and gets uv (1, 1).
constexpr const char* kParticleVertex = R"(#version 300 es
in vec2 a_position;
in vec4 a_color;
in vec3 i_position;
in vec2 i_size;
uniform mat4 u_viewProjection;
uniform vec3 u_cameraRight;
uniform vec3 u_cameraUp;
out vec2 v_uv;
out vec4 v_color;
void main() {
  float c = cos(i_size.y), s = sin(i_size.y);
  vec2 r = vec2(a_position.x * c - a_position.y * s, a_position.x * s + a_position.y * c) * i_size.x;
  vec3 world = i_position + u_cameraRight * r.x + u_cameraUp * r.y;
  gl_Position = u_viewProjection * vec4(world, 1.0);
  v_uv = a_position + 0.5;
  v_color = a_color;
}
)";

// Shapes: 0 a soft glowing dot with a bright core, 1 a square; or a texture.
constexpr const char* kParticleFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform float u_particleShape;
out vec4 o_color;
void main() {
  float a = 1.0;
  vec3 rgb = v_color.rgb;
#ifdef HAS_TEXTURE
  vec4 t = texture(u_texture, v_uv);
  rgb *= t.rgb;
  a = t.a;
#else
  if (u_particleShape < 0.5) {
    float d = length(v_uv - 0.5) * 2.0;
    float glow = 1.0 - smoothstep(0.0, 1.0, d);
    float core = 1.0 - smoothstep(0.15, 0.4, d);
    a = glow * glow * 0.8 + core * 0.5;
    rgb = mix(rgb, vec3(1.0), core * 0.5);
  }
#endif
  o_color = vec4(rgb, clamp(a, 0.0, 1.0) * v_color.a);
}
)";

}  // namespace

// ---------------------------------------------------------------- resources

// The source with HAS_TEXTURE defined right after its #version line.
std::string WithTexture(const std::string& source) {
  // Searching backwards from position 0 can only match at the very start, so this tests a prefix.
  // GLSL wants #version before everything else, which is why the define cannot simply go in front.
  const std::size_t line = source.rfind("#version", 0) == 0 ? source.find('\n') : std::string::npos;
  if (line == std::string::npos) return "#define HAS_TEXTURE 1\n" + source;
  // The newline stays with the first part: "#version 300 es\nvoid main" becomes "#version 300
  // es\n#define HAS_TEXTURE 1\nvoid main".
  return source.substr(0, line + 1) + "#define HAS_TEXTURE 1\n" + source.substr(line + 1);
}

void Renderer::Impl::Build(const Shader& shader, bool textured) {
  detail::GpuObject& gpu = shader.gpu[textured ? 1 : 0];
  if (gpu.Valid()) return;
#ifndef __EMSCRIPTEN__
  // A driver that compiles on the CPU holds this thread for milliseconds
  // with the program's build and its first draw: the draws before it are
  // handed to the driver's threads to be drawn meanwhile.
  glFlush();
#endif
  detail::ProgramState& st = shader.state[textured ? 1 : 0];
  st = {};
  st.compiled = true;
  const auto compile = [](GLenum type, const std::string& source) {
    GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    return s;
  };
  const GLuint vs = compile(GL_VERTEX_SHADER, textured ? WithTexture(shader.VertexSource()) : shader.VertexSource());
  const GLuint fs =
      compile(GL_FRAGMENT_SHADER, textured ? WithTexture(shader.FragmentSource()) : shader.FragmentSource());
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glBindAttribLocation(program, kAttrPosition, "a_position");
  glBindAttribLocation(program, kAttrNormal, "a_normal");
  glBindAttribLocation(program, kAttrUv, "a_uv");
  glBindAttribLocation(program, kAttrColor, "a_color");
  glBindAttribLocation(program, kAttrInstancePosition, "i_position");
  glBindAttribLocation(program, kAttrInstanceSize, "i_size");
  glLinkProgram(program);
  // The stages are kept until the link's outcome is asked for, to say which
  // one fails; released before that, they are deleted with the program.
  gpu.Set(detail::GpuKind::Program, program, vs, fs, 0);
  linked = true;
}

Renderer::Impl::Program Renderer::Impl::Use(const Shader& shader, bool textured) {
  detail::GpuObject& gpu = shader.gpu[textured ? 1 : 0];
  detail::ProgramState& st = shader.state[textured ? 1 : 0];
  Build(shader, textured);
  if (gpu.b != 0) {
    // The link's outcome, asked at the program's first use: each question
    // waits for the driver (in a browser, a round trip to its GPU process),
    // and a program whose shaders do not compile does not link. The stages
    // are asked only then, to say which one fails.
    const GLuint vs = gpu.b, fs = gpu.c;
    const auto compiles = [&shader](GLuint s, const char* stage) {
      GLint ok = 0;
      glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
      if (ok) return true;
      char log[2048] = {};
      glGetShaderInfoLog(s, sizeof log, nullptr, log);
      Log::Error("render: shader '" + shader.Name() + "' (" + stage + ") does not compile: " + log);
      return false;
    };
    const GLuint program = gpu.a;
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
      if (compiles(vs, "vertex") && compiles(fs, "fragment")) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error("render: shader '" + shader.Name() + "' does not link: " + log);
      }
      st.failed = true;
      gpu.Set(detail::GpuKind::Program, 0, 0, 0, 0);  // deletes the program and its stages
      return {};
    }
    glDeleteShader(vs);
    glDeleteShader(fs);
    gpu.b = gpu.c = 0;
    st.builtin.resize(kBuiltinCount);
    for (int b = 0; b < kBuiltinCount; ++b) st.builtin[b] = glGetUniformLocation(program, kBuiltinNames[b]);
    glUseProgram(program);
    if (st.builtin[kTexture] >= 0) glUniform1i(st.builtin[kTexture], 0);
    if (st.builtin[kCameraDepthTexture] >= 0) glUniform1i(st.builtin[kCameraDepthTexture], kDepthTextureUnit);
    currentProgram = program;
  }
  const GLuint program = gpu.a;
  if (program == 0) return {};
  if (program != currentProgram) {
    glUseProgram(program);
    currentProgram = program;
  }
  return {program, &st};
}

// Brings the mesh's GL buffers up to its current revision and tells whether there is anything to
// draw. An unchanged mesh costs one comparison, also when that revision has already failed.
bool Renderer::Impl::Upload(const Mesh& mesh) {
  detail::GpuObject& gpu = mesh.gpu;
  if (gpu.Valid() && gpu.revision == mesh.Revision()) return gpu.a != 0;
  const std::string problem = mesh.Validate();
  // A mesh without triangles is refused silently, while an invalid one is logged.
  if (!problem.empty() || mesh.Triangles().empty()) {
    if (!problem.empty()) Log::Error("render: mesh '" + mesh.Name() + "' cannot be drawn: " + problem);
    // Remember the failure for this revision, so the error is logged once.
    gpu.Set(detail::GpuKind::Mesh, 0, 0, 0, mesh.Revision());
    return false;
  }
  // The names are made once; later revisions refill the same buffers. The revision stays 0 here
  // and is set at the end, after the data is uploaded.
  if (!gpu.Valid() || gpu.a == 0) {
    GLuint vao = 0, buffers[2] = {};
    glGenVertexArrays(1, &vao);
    glGenBuffers(2, buffers);
    gpu.Set(detail::GpuKind::Mesh, vao, buffers[0], buffers[1], 0);
  }
  const auto& positions = mesh.Positions();
  const auto& normals = mesh.Normals();
  const auto& uvs = mesh.Uvs();
  // Eight floats a vertex: position at 0, normal at 3, uv at 6, so vertex 2 starts at float 16.
  // The buffer is a member, so its capacity is reused from mesh to mesh.
  scratch.resize(positions.size() * 8);
  for (std::size_t i = 0; i < positions.size(); ++i) {
    float* v = &scratch[i * 8];
    // Missing normals become +Z and missing uvs zero, which keeps one layout for all meshes and
    // gives every enabled attribute data.
    const Vec3 n = normals.empty() ? Vec3(0, 0, 1) : normals[i];
    const Vec2 uv = uvs.empty() ? Vec2(0) : uvs[i];
    v[0] = positions[i].x, v[1] = positions[i].y, v[2] = positions[i].z;
    v[3] = n.x, v[4] = n.y, v[5] = n.z;
    v[6] = uv.x, v[7] = uv.y;
  }
  // The vertex array must be bound first: it records the attribute pointers and the index buffer
  // set below.
  glBindVertexArray(gpu.a);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.b);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(float)), scratch.data(),
               GL_STATIC_DRAW);
  constexpr GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(kAttrPosition);
  glVertexAttribPointer(kAttrPosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(kAttrNormal);
  glVertexAttribPointer(kAttrNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(kAttrUv);
  glVertexAttribPointer(kAttrUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.c);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Triangles().size() * sizeof(std::uint32_t)),
               mesh.Triangles().data(), GL_STATIC_DRAW);
  // Unbound so that a later index buffer binding cannot replace the one recorded in this mesh's
  // vertex array.
  glBindVertexArray(0);
  gpu.revision = mesh.Revision();
  return true;
}

// Levels 1 and on of the bound texture, from its pixels, halved on the CPU
// down to one texel.
void Renderer::Impl::UploadMipmaps(const Texture& texture) {
  const GLenum internal = texture.Format() == TextureFormat::Rgba8 ? GL_RGBA8 : GL_R8;
  const GLenum format = texture.Format() == TextureFormat::Rgba8 ? GL_RGBA : GL_RED;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The pixels stay empty because level 0 lives in the texture itself; only the size is needed to
  // start. The caller must have bound the texture already.
  MipLevel level{texture.Width(), texture.Height(), {}};
  const std::uint8_t* pixels = texture.Pixels().data();
  // A 4x4 texture gets level 1 at 2x2 and level 2 at 1x1. A 1x1 texture needs no further levels,
  // so the loop does not run.
  for (GLint i = 1; level.width > 1 || level.height > 1; ++i) {
    MipLevel next = HalfSize(pixels, level.width, level.height, texture.BytesPerPixel());
    glTexImage2D(GL_TEXTURE_2D, i, static_cast<GLint>(internal), next.width, next.height, 0, format, GL_UNSIGNED_BYTE,
                 next.pixels.data());
    // The old level may be freed only now, since HalfSize was reading from it. The pointer is then
    // set again to the pixels' new owner.
    level = std::move(next);
    pixels = level.pixels.data();
  }
}

// Binds the texture to unit 0, creating it at first use. Afterwards a changed revision sends only
// the rows marked dirty.
void Renderer::Impl::Bind(const Texture& texture) {
  detail::GpuObject& gpu = texture.gpu;
  const bool rgba = texture.Format() == TextureFormat::Rgba8;
  const GLenum internal = rgba ? GL_RGBA8 : GL_R8;
  const GLenum format = rgba ? GL_RGBA : GL_RED;
  glActiveTexture(GL_TEXTURE0);
  if (!gpu.Valid()) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows are packed without padding. At GL's default alignment of 4, a one-channel row 3 texels
    // wide would be read as 4 bytes and the picture would skew.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), texture.Width(), texture.Height(), 0, format,
                 GL_UNSIGNED_BYTE, texture.Pixels().data());
    const bool mips = texture.Filter() == TextureFilter::Trilinear;
    const GLint mag = texture.Filter() == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    const GLint min = mips ? GL_LINEAR_MIPMAP_LINEAR : mag;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The mipmap filter needs the full chain; without it the texture is incomplete and does not
    // sample its pixels.
    if (mips) UploadMipmaps(texture);
    gpu.Set(detail::GpuKind::Texture, name, 0, 0, texture.Revision());
    texture.ClearDirty();
    texture.Uploaded();
    return;
  }
  glBindTexture(GL_TEXTURE_2D, gpu.a);
  if (gpu.revision != texture.Revision()) {
    // The dirty rows are a half-open range, first included and end excluded, so end - first is the
    // row count and an empty range uploads nothing.
    const int first = texture.DirtyFirstRow(), end = texture.DirtyEndRow();
    if (end > first) {
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      const std::size_t rowBytes = static_cast<std::size_t>(texture.Width()) * texture.BytesPerPixel();
      // Whole rows are sent even if few texels changed. For a one-channel texture 256 wide with
      // first at 10, reading starts at byte 2560.
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, texture.Width(), end - first, format, GL_UNSIGNED_BYTE,
                      texture.Pixels().data() + rowBytes * first);
      // Smaller levels are computed from level 0, so any change there means rebuilding them all.
      if (texture.Filter() == TextureFilter::Trilinear) UploadMipmaps(texture);
    }
    gpu.revision = texture.Revision();
    texture.ClearDirty();
    texture.Uploaded();
  }
}

// Sets the material's values on the program, which must be current because glUniform calls name no
// program. Locations and types are cached per program, indexed by property id, so GL is asked once
// for each property.
void Renderer::Impl::ApplyValues(const Program& program, const Material& material) {
  auto& slots = program.state->properties;
  for (const MaterialValue& value : material.Values()) {
    if (value.id >= static_cast<int>(slots.size())) slots.resize(value.id + 1);
    auto& slot = slots[value.id];
    // -2 marks a property not looked up yet, as distinct from -1, GL's answer for a uniform the
    // program does not have.
    if (slot.location == -2) {
      const std::string_view name = ShaderPropertyName(value.id);  // views a whole std::string
      slot.location = glGetUniformLocation(program.id, name.data());
      if (slot.location >= 0) {
        const char* names[1] = {name.data()};
        GLuint index = GL_INVALID_INDEX;
        // The type query takes a uniform index, which is not the same as a location, so the name
        // is resolved a second time. If that fails the type stays 0 and the switch below sets
        // nothing.
        glGetUniformIndices(program.id, 1, names, &index);
        GLint type = 0;
        if (index != GL_INVALID_INDEX) glGetActiveUniformsiv(program.id, 1, &index, GL_UNIFORM_TYPE, &type);
        slot.type = static_cast<std::uint32_t>(type);
      }
    }
    if (slot.location < 0) continue;
    const Vec4& v = value.value;
    // The shader's declared type decides how much of the Vec4 is sent, since GL rejects a call
    // that does not match. A value (1, 2, 3, 4) fed to a vec3 arrives as (1, 2, 3).
    switch (slot.type) {
      case GL_FLOAT:
        glUniform1f(slot.location, v.x);
        break;
      case GL_FLOAT_VEC2:
        glUniform2f(slot.location, v.x, v.y);
        break;
      case GL_FLOAT_VEC3:
        glUniform3f(slot.location, v.x, v.y, v.z);
        break;
      case GL_FLOAT_VEC4:
        glUniform4f(slot.location, v.x, v.y, v.z, v.w);
        break;
      default:
        break;  // a type materials cannot feed
    }
  }
}

// Makes the depth texture and its framebuffer match the size, and returns whether they can be
// drawn into. When it has to resize, the depth texture is left bound to the active unit.
bool Renderer::Impl::SizeDepthTexture(glm::ivec2 size) {
  if (depthTexture && depthSize == size) return true;
  if (!depthTexture) {
    glGenTextures(1, &depthTexture);
    glGenFramebuffers(1, &depthFramebuffer);
  }
  glBindTexture(GL_TEXTURE_2D, depthTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size.x, size.y, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // GL ES 3.0 does not filter depth textures linearly when they are read as plain values; a linear
  // filter would make this one incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // The framebuffer bound on entry is restored afterwards rather than assuming 0, so the caller
  // keeps drawing where it was.
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, depthFramebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);
  const GLenum none = GL_NONE;
  // There is no colour attachment, so colour drawing and reading are both turned off for this
  // framebuffer.
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  // On failure the size is zeroed, so the early return does not take the unusable texture for a
  // good one at the next call.
  depthSize = complete ? size : glm::ivec2(0);
  if (!complete) Log::Error("render: the camera depth texture cannot be drawn into on this GL");
  return complete;
}

void Renderer::Impl::SetBlend(BlendMode mode) {
  if (mode == BlendMode::Opaque) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  // Destination alpha stays opaque so screenshots come out as seen.
  if (mode == BlendMode::Additive) {
    // Colour is source times alpha added to what is there; alpha uses factors 0 and 1, so the
    // destination's is kept unchanged.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  } else {
    // Alpha has its own factors: 0.25 over an opaque pixel gives 0.25 + 1 * 0.75 = 1. Using the
    // colour factors would give 0.0625 + 0.75 instead.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
}

// ------------------------------------------------------------------- frame

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

std::unique_ptr<Renderer> Renderer::Create(std::string* error) {
  const auto fail = [&](std::string why) -> std::unique_ptr<Renderer> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (std::string why = CheckGlContext(); !why.empty()) return fail(why);
  detail::BeginGeneration();
  std::unique_ptr<Renderer> r(new Renderer());
  Impl& im = *r->impl_;
  im.outline = Shader::FromSource("Outline", kOutlineVertex, kFlatFragment);
  im.particle = Shader::FromSource("Particles", kParticleVertex, kParticleFragment);
  im.ui = Shader::FromSource("UI", UiVertexSource(), UiFragmentSource());
  im.uiText = Shader::FromSource("UI text", UiVertexSource(), UiTextFragmentSource());
  im.white = Texture(1, 1, {255, 255, 255, 255}, TextureFormat::Rgba8, TextureFilter::Nearest);
  // The UI's programs are handed to the driver now, and their links asked
  // about at their first draw, so that the driver (in a browser, its GPU
  // process) builds them while the program opens its first scene; the
  // others are built at their first draw, so a start-up compiles only what
  // its first frames draw. A program that fails is logged once, at its
  // first draw, and draws nothing.
  im.Build(*im.ui);
  im.Build(*im.uiText, true);
#ifndef __EMSCRIPTEN__
  // A desktop driver has built a program by the time it is handed over, so
  // asking costs nothing here, and a context that cannot build the UI's
  // program is said at the start instead of leaving the screens blank.
  if (!im.Use(*im.ui)) return fail("built-in shader '" + im.ui->Name() + "' does not build");
#endif

  glGenVertexArrays(1, &im.uiVao);
  glGenBuffers(1, &im.uiVbo);
  glGenBuffers(1, &im.uiIbo);
  glBindVertexArray(im.uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, im.uiVbo);
  constexpr GLsizei uiStride = kUiFloatsPerVertex * sizeof(float);
  glEnableVertexAttribArray(kAttrPosition);
  glVertexAttribPointer(kAttrPosition, 2, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(kAttrUv);
  glVertexAttribPointer(kAttrUv, 2, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(kAttrColor);
  glVertexAttribPointer(kAttrColor, 4, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(4 * sizeof(float)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, im.uiIbo);

  glGenVertexArrays(1, &im.particleVao);
  glGenBuffers(1, &im.cornerVbo);
  glGenBuffers(1, &im.instanceVbo);
  glBindVertexArray(im.particleVao);
  const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
  glBindBuffer(GL_ARRAY_BUFFER, im.cornerVbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(kAttrPosition);
  glVertexAttribPointer(kAttrPosition, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindVertexArray(0);

  for (bool isBold : {false, true}) {
    std::string fontError;
    auto font = SystemTextFont(isBold, &fontError);
    if (!font) Log::Warning("render: " + fontError + "; text needs SetFonts");
    (isBold ? r->bold_ : r->regular_) = std::move(font);
  }
  return r;
}

Renderer::~Renderer() {
  Impl& im = *impl_;
  glDeleteVertexArrays(1, &im.uiVao);
  glDeleteVertexArrays(1, &im.particleVao);
  const GLuint buffers[4] = {im.uiVbo, im.uiIbo, im.cornerVbo, im.instanceVbo};
  glDeleteBuffers(4, buffers);
  glDeleteTextures(1, &im.depthTexture);
  glDeleteFramebuffers(1, &im.depthFramebuffer);
  im.layers.clear();
  glDeleteVertexArrays(1, &im.squareVao);
  glDeleteBuffers(1, &im.squareVbo);
  glDeleteVertexArrays(1, &im.emptyVao);
  // Queue what this renderer uploaded into shared objects, then free it all.
  atlas_.texture().gpu.Release();
  for (const Shader* shader : {Shader::Lit().get(), Shader::Unlit().get()}) {
    shader->gpu[0].Release();
    shader->gpu[1].Release();
  }
  impl_.reset();
  detail::EndGeneration();
}

void Renderer::SetFonts(std::shared_ptr<Font> regular, std::shared_ptr<Font> bold) {
  regular_ = std::move(regular);
  bold_ = std::move(bold);
}

void Renderer::BeginFrame(const FrameSettings& settings) {
  if (inFrame_) EndFrame();
  detail::DeleteReleasedObjects();
  if (releaseCompiler_) ReleaseCompiler();
  releaseCompiler_ = false;
  impl_->linked = false;
  frame_ = settings;
  frame_.drawableSize = glm::max(frame_.drawableSize, glm::ivec2(1));
  if (!(frame_.pixelScale > 0)) frame_.pixelScale = 1;
  stats_ = {};
  inFrame_ = true;
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  banded_ = frame_.viewportOrigin != glm::ivec2(0);
  if (banded_) {
    // The bands first, over the whole framebuffer; then every clear and draw
    // of the frame is held to the area.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(frame_.bandColor.r, frame_.bandColor.g, frame_.bandColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(frame_.viewportOrigin.x, frame_.viewportOrigin.y, frame_.drawableSize.x, frame_.drawableSize.y);
  }
  SetViewport();
  glClearDepthf(1.0f);
  glClearStencil(0);
  ClearDepthStencil();
  // The colour is cleared before the first draw, unless that draw covers
  // the whole area with an opaque surface (a level's background): a clear
  // costs a pass over every pixel on software and tiled rasterizers.
  colorPending_ = true;
  depthUsed_ = false;
  depthTextureUsed_ = false;
  retainedPasses_ = 0;
}

// A clear is a pass over every pixel for a software rasterizer: depth and
// stencil are cleared only where the frame says it uses them.
void Renderer::ClearDepthStencil() {
  const glm::ivec2 area = frame_.drawableSize;
  glm::ivec4 part = frame_.depthStencilArea;
  if (part.z < 0 || part.w < 0) part = {0, 0, area.x, area.y};
  const glm::ivec2 from = glm::clamp(glm::ivec2(part.x, part.y), glm::ivec2(0), area);
  const glm::ivec2 to = glm::clamp(glm::ivec2(part.x + part.z, part.y + part.w), glm::ivec2(0), area);
  depthClearedEverywhere_ = from == glm::ivec2(0) && to == area;
  if (depthClearedEverywhere_) {
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return;
  }
  if (to.x <= from.x || to.y <= from.y) return;
  glEnable(GL_SCISSOR_TEST);
  glScissor(frame_.viewportOrigin.x + from.x, frame_.viewportOrigin.y + from.y, to.x - from.x, to.y - from.y);
  glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  if (banded_) {
    glScissor(frame_.viewportOrigin.x, frame_.viewportOrigin.y, area.x, area.y);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
}

void Renderer::ClearColorNow() {
  if (!colorPending_) return;
  colorPending_ = false;
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(frame_.clearColor.r, frame_.clearColor.g, frame_.clearColor.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

void Renderer::EndFrame() {
  if (inWorld_) EndWorld();
  if (inUi_) EndUi();
  if (inFrame_) ClearColorNow();
  // The programs of a scene are built in its first frame, when they first
  // draw; frames after it build none (but those that PrepareAhead would).
  releaseCompiler_ = inFrame_ && impl_->linked && AheadProgramsBuilt();
  if (banded_) glDisable(GL_SCISSOR_TEST);
  banded_ = false;
  inFrame_ = false;
}

void Renderer::SetViewport() const {
  glViewport(frame_.viewportOrigin.x, frame_.viewportOrigin.y, frame_.drawableSize.x, frame_.drawableSize.y);
}

// ---------------------------------------------------------------- readback

Bitmap Renderer::ReadPixels() const {
  // Rows come bottom first, as GL reads them. The area is taken from the last BeginFrame, whose
  // settings remain after EndFrame.
  Bitmap image;
  image.width = frame_.drawableSize.x;
  image.height = frame_.drawableSize.y;
  image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(frame_.viewportOrigin.x, frame_.viewportOrigin.y, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE,
               image.rgba.data());
  // Alpha is every fourth byte from index 3 and is forced to 255, so the picture is opaque
  // whatever the framebuffer holds.
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

void Renderer::Finish() const { glFinish(); }

namespace {
struct AheadProgram {
  const Shader* shader;
  bool textured;
};

// The programs PrepareAhead prepares, in its order.
std::array<AheadProgram, 5> AheadPrograms(const Shader& ui, const Shader& uiText) {
  return {{{Shader::Unlit().get(), false}, {Shader::Lit().get(), false}, {&ui, true}, {&uiText, true}, {&ui, false}}};
}
}  // namespace

// A software driver (llvmpipe) compiles on the CPU, at a program's first
// draw, the code that sets up its triangles for its fragment shader's
// inputs: milliseconds a program, the largest part of a first frame. A draw
// with rasterizing turned off compiles it as well and touches no pixel; made
// while the program would only wait for an earlier frame, it costs nothing.
bool Renderer::PrepareAhead() {
  Impl& im = *impl_;
  const auto programs = AheadPrograms(*im.ui, *im.uiText);
  if (inFrame_ || preparedAhead_ >= programs.size()) return false;
  const AheadProgram& next = programs[preparedAhead_++];
  const Impl::Program p = im.Use(*next.shader, next.textured);
  if (p) {
    if (!im.emptyVao) glGenVertexArrays(1, &im.emptyVao);
    glBindVertexArray(im.emptyVao);
    glEnable(GL_RASTERIZER_DISCARD);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisable(GL_RASTERIZER_DISCARD);
    glBindVertexArray(0);
  }
  return preparedAhead_ < programs.size();
}

bool Renderer::AheadProgramsBuilt() const {
  for (const AheadProgram& program : AheadPrograms(*impl_->ui, *impl_->uiText))
    if (!program.shader->gpu[program.textured ? 1 : 0].Valid()) return false;
  return true;
}

// The driver's compiler keeps what it builds for its first program (on Mesa
// the built-in functions, some 7 MB of heap) until told to let it go, and
// builds it again for the next program after that: it is let go after a
// frame that built programs, once the programs that later frames will want
// are built too, and the pages it held are handed back.
void Renderer::ReleaseCompiler() {
  // First the programs that frames to come are known to draw with.
  Impl& im = *impl_;
  for (bool textured : {false, true})
    if (particlesToCome_[textured ? 1 : 0]) im.Use(*im.particle, textured);
  if (!im.layers.empty()) {
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    im.BuildLayerPrograms(samples > 0);
  }
  glReleaseShaderCompiler();
  ReturnFreedHeapPages();
}

}  // namespace platform
