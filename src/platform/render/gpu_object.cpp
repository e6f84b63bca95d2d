// Generation tracking and the deferred deletion queue of GL object names.
#include "platform/render/gpu_object.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "platform/render/gl.h"

namespace platform::detail {
namespace {

struct Released {
  GpuKind kind;
  std::uint32_t a, b, c;
};

std::atomic<std::uint32_t> g_live{0};
std::uint32_t g_counter = 0;
std::atomic<std::uint64_t> g_revision{0};
std::mutex g_mutex;
std::vector<Released> g_released;
std::vector<GpuObject*> g_processLifetime;

}  // namespace

bool GpuObject::Valid() const { return kind_ != GpuKind::None && generation_ == g_live.load(); }

void GpuObject::Set(GpuKind kind, std::uint32_t a_, std::uint32_t b_, std::uint32_t c_, std::uint64_t rev) {
  Release();
  kind_ = kind;
  generation_ = g_live.load();
  a = a_, b = b_, c = c_, revision = rev;
}

void GpuObject::Release() {
  if (kind_ != GpuKind::None && generation_ != 0 && generation_ == g_live.load()) {
    std::lock_guard lock(g_mutex);
    g_released.push_back({kind_, a, b, c});
  }
  kind_ = GpuKind::None;
  a = b = c = 0;
  revision = 0;
}

std::uint32_t LiveGeneration() { return g_live.load(); }

std::uint32_t BeginGeneration() {
  std::lock_guard lock(g_mutex);
  g_released.clear();
  g_live = ++g_counter;
  return g_live;
}

void EndGeneration() {
  std::vector<GpuObject*> lifelong;
  {
    std::lock_guard lock(g_mutex);
    lifelong = g_processLifetime;
  }
  for (GpuObject* object : lifelong) object->Release();
  DeleteReleasedObjects();
  std::lock_guard lock(g_mutex);
  g_live = 0;
}

void DeleteReleasedObjects() {
  std::lock_guard lock(g_mutex);
  for (const Released& r : g_released) {
    switch (r.kind) {
      case GpuKind::Mesh: {
        glDeleteVertexArrays(1, &r.a);
        GLuint buffers[2] = {r.b, r.c};
        glDeleteBuffers(2, buffers);
        break;
      }
      case GpuKind::Texture:
        glDeleteTextures(1, &r.a);
        break;
      case GpuKind::Program:
        glDeleteProgram(r.a);
        if (r.b) glDeleteShader(r.b);  // stages still held while the link was not asked about
        if (r.c) glDeleteShader(r.c);
        break;
      case GpuKind::None:
        break;
    }
  }
  g_released.clear();
}

void ReleaseWithGeneration(GpuObject& object) {
  std::lock_guard lock(g_mutex);
  g_processLifetime.push_back(&object);
}

std::uint64_t NextRevision() { return ++g_revision; }

}  // namespace platform::detail
