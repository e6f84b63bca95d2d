// A particle effect that plays while its object is active: from the moment it
// is switched on it emits bursts and a steady rate of particles that fly,
// fall, fade and shrink; a firework is a few of these with colour sets.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/render/renderer.h"

namespace platform {

class ParticleSystem : public Behaviour {
 public:
  int burstCount = 80;          // particles at each burst
  float burstInterval = 0.9f;   // seconds between bursts; <= 0: one burst
  float rate = 0;               // steady particles per second
  float startDelay = 0;         // seconds before the first burst
  float lifetime = 1.4f;        // seconds
  float speed = 3.5f;           // world units per second at birth
  float gravity = 2.5f;         // world units per second squared, downwards
  float startSize = 0.14f;      // world units
  float spread = 1.6f;          // world units: how far apart bursts start
  std::vector<Color> colors{{1, 0.85f, 0.3f, 1}, {1, 0.35f, 0.45f, 1}, {0.45f, 0.8f, 1, 1}};
  bool additive = true;

  /// Live particles in world space (for drawing).
  const std::vector<Particle>& particles() const;
  size_t liveCount() const;

  static void Reflect(TypeBuilder<ParticleSystem>& t);
};

}  // namespace platform
