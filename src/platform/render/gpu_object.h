// GL object names held by CPU-side resources (meshes, textures, shaders).
// A resource may outlive the renderer or be destroyed at any time, so its GL
// names carry the generation of the renderer that made them: names from an
// older context are never used or deleted, and names released while a
// renderer is alive are queued and deleted by it at the start of a frame.
#pragma once

#include <cstdint>

namespace platform::detail {

enum class GpuKind : std::uint8_t { None, Mesh, Texture, Program };

class GpuObject {
 public:
  GpuObject() = default;
  ~GpuObject() { Release(); }
  // A copy of a resource gets its own upload; names are never shared.
  GpuObject(const GpuObject&) {}
  GpuObject& operator=(const GpuObject& other) {
    if (this != &other) Release();
    return *this;
  }
  GpuObject(GpuObject&& other) noexcept { Steal(other); }
  GpuObject& operator=(GpuObject&& other) noexcept {
    if (this != &other) {
      Release();
      Steal(other);
    }
    return *this;
  }

  /// True when the names belong to the live renderer.
  bool Valid() const;
  void Set(GpuKind kind, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint64_t revision);
  /// Queues the names for deletion (when they belong to the live renderer).
  void Release();

  std::uint32_t a = 0, b = 0, c = 0;  // e.g. vertex array, vertex buffer, index buffer
  std::uint64_t revision = 0;         // revision of the CPU data that was uploaded

 private:
  void Steal(GpuObject& other) {
    a = other.a, b = other.b, c = other.c, revision = other.revision;
    kind_ = other.kind_, generation_ = other.generation_;
    other.kind_ = GpuKind::None;
  }
  GpuKind kind_ = GpuKind::None;
  std::uint32_t generation_ = 0;
};

/// Generation of the live renderer, 0 when none is alive.
std::uint32_t LiveGeneration();
/// Called by the renderer: a new context's generation starts / ends.
std::uint32_t BeginGeneration();
void EndGeneration();
/// Deletes the queued names of the live generation; needs its GL context current.
void DeleteReleasedObjects();
/// For a resource that lives as long as the process (a painted sprite): its
/// names are released whenever a generation ends, so a context that outlives
/// its renderer keeps none of them.
void ReleaseWithGeneration(GpuObject& object);

/// A fresh revision number for CPU data (unique across all resources).
std::uint64_t NextRevision();

}  // namespace platform::detail
