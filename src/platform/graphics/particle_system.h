// A particle effect that plays while its object is active: from the moment it
// is switched on it emits bursts and a steady rate of particles that fly,
// slow down, fall, fade and shrink; a burst of colour is a few of these with
// colour sets. Switching it off and on again starts it afresh.
//
// The particles live in a pool sized when the effect starts, from its
// settings, so a playing effect allocates nothing; particles that would not
// fit are not born. Simulation runs in Update on the scaled frame time, in
// world space: particles stay where they were born when the object moves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/renderer.h"

namespace platform {

class ParticleSystem : public Behaviour {
 public:
  int burstCount = 80;         // particles at each burst
  float burstInterval = 0.9f;  // seconds between bursts; <= 0: one burst
  float rate = 0;              // steady particles per second
  float startDelay = 0;        // seconds before the first burst
  float lifetime = 1.4f;       // seconds (each particle lives 0.75 to 1.25 times this)
  float speed = 3.5f;          // world units per second at birth
  float gravity = 2.5f;        // world units per second squared, downwards
  float drag = 1.2f;           // air drag: the speed falls by e^-drag each second
  float startSize = 0.11f;     // world units
  float spread = 1.6f;         // world units: how far apart bursts start
  std::vector<Color> colors{{1, 0.75f, 0.1f, 1}, {1, 0.25f, 0.4f, 1}, {0.2f, 0.6f, 1, 1}, {0.3f, 0.85f, 0.4f, 1}};
  /// "glow" (a soft dot with a bright core), "square", or the name of a UI
  /// registered sprite ("disc", "ring", ...) that the particles carry, turning.
  std::string shape = "disc";
  /// Glowing light adds up (for dark backgrounds); otherwise particles are
  /// painted over what lies behind, so they also show on white.
  bool additive = false;

  /// Live particles in world space (for drawing).
  const std::vector<Particle>& particles() const { return particles_; }
  size_t liveCount() const { return particles_.size(); }
  /// How many particles the pool holds.
  size_t capacity() const { return capacity_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void Reflect(TypeBuilder<ParticleSystem>& t);

 private:
  struct Motion {
    Vec3 velocity{0};
    float age = 0, life = 1, size = 0.1f, spin = 0;
    Color color;
  };
  void Restart();
  void Simulate(float dt);
  void Burst();
  void Emit(Vec3 position, Vec3 velocity, const Color& color);
  float Random01();
  const Color& PickColor();

  std::vector<Particle> particles_;
  std::vector<Motion> motion_;
  size_t capacity_ = 0;
  float elapsed_ = 0;
  float nextBurst_ = 0;
  bool burstsDone_ = false;
  float rateCarry_ = 0;
  uint32_t rng_ = 1;
  uint32_t starts_ = 0;
};

}  // namespace platform
