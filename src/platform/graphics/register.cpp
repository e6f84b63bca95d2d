/*
 * Adds the rendering component types to the type registry by name; finding MeshRenderer there
 * already makes a repeated call return without registering anything.
 */
#include "platform/graphics/register.h"

#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/outline.h"
#include "platform/graphics/particle_system.h"

namespace platform::graphics {

void RegisterComponents() {
  auto& r = TypeRegistry::Instance();
  if (r.Find<MeshRenderer>()) return;
  r.Register<MeshFilter>("MeshFilter");
  r.Register<MeshRenderer>("MeshRenderer");
  r.Register<Outline>("Outline");
  r.Register<ParticleSystem>("ParticleSystem");
}

}  // namespace platform::graphics
