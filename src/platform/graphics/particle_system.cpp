#include "platform/graphics/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace platform {
namespace {

constexpr size_t kMaxCapacity = 20000;
// Scene values beyond these are refused at load.
constexpr int kMaxBurstCount = 10000;
constexpr float kShortestBurstInterval = 0.01f;
constexpr float kMaxRate = 100000;
constexpr float kLongestTime = 3600;  // seconds, for delays and lifetimes
// A stalled frame catches up this many bursts at most; the rest are skipped.
constexpr int kMaxBurstsPerFrame = 8;
constexpr float kLongestLife = 1.25f;  // of `lifetime`
// A frame this long or longer runs its bursts at once but simulates only this much.
constexpr float kMaxStep = 0.1f;

}  // namespace

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
  t.Base<Behaviour>();
  t.Field("burstCount", &ParticleSystem::burstCount).Range(0, kMaxBurstCount);
  t.Field("burstInterval", &ParticleSystem::burstInterval).Check([](const float& v) -> std::string {
    if (v <= 0 || (v >= kShortestBurstInterval && v <= kLongestTime)) return {};
    return detail::NumberText(v) + " is outside the allowed range: 0 or less for one burst, otherwise " +
           detail::NumberText(kShortestBurstInterval) + " to " + detail::NumberText(kLongestTime) + " seconds";
  });
  t.Field("rate", &ParticleSystem::rate).Range(0, kMaxRate);
  t.Field("startDelay", &ParticleSystem::startDelay).Range(0, kLongestTime);
  t.Field("lifetime", &ParticleSystem::lifetime).Range(0, kLongestTime);
  t.Field("speed", &ParticleSystem::speed);
  t.Field("gravity", &ParticleSystem::gravity);
  t.Field("drag", &ParticleSystem::drag);
  t.Field("startSize", &ParticleSystem::startSize);
  t.Field("spread", &ParticleSystem::spread);
  t.Field("colors", &ParticleSystem::colors);
  t.Field("shape", &ParticleSystem::shape);
  t.Field("additive", &ParticleSystem::additive);
}

void ParticleSystem::OnEnable() { Restart(); }

void ParticleSystem::OnDisable() {
  particles_.clear();
  motion_.clear();
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

void ParticleSystem::Restart() {
  const float longest = std::max(lifetime, 0.0f) * kLongestLife;
  const size_t bursts = burstInterval > 0 ? size_t(std::ceil(longest / burstInterval)) + 1 : 1;
  const size_t steady = rate > 0 ? size_t(std::ceil(rate * longest)) + 1 : 0;
  capacity_ = std::min(size_t(std::max(burstCount, 0)) * bursts + steady, kMaxCapacity);
  particles_.clear();
  motion_.clear();
  particles_.reserve(capacity_);
  motion_.reserve(capacity_);
  elapsed_ = 0;
  nextBurst_ = std::max(startDelay, 0.0f);
  burstsDone_ = burstCount <= 0;
  rateCarry_ = 0;
  // Each start draws its own sequence, repeatable for a given engine seed,
  // and apart from the engine's random numbers so effects never shift what
  // the game draws.
  const uint64_t seed = Engine::HasCurrent() ? Engine::Current().options().seed : 0;
  rng_ = uint32_t(seed * 0x9E3779B97F4A7C15ull >> 32) ^ (Id().index * 0x85EBCA6Bu) ^ (++starts_ * 0xC2B2AE35u);
  if (rng_ == 0) rng_ = 0x6D2B79F5u;
}

float ParticleSystem::Random01() {
  // xorshift32: quick, and enough for where sparks fly.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return float(rng_ >> 8) * (1.0f / 16777216.0f);
}

const Color& ParticleSystem::PickColor() {
  static const Color white = Color::White();
  if (colors.empty()) return white;
  return colors[std::min(size_t(Random01() * float(colors.size())), colors.size() - 1)];
}

void ParticleSystem::Emit(Vec3 position, Vec3 velocity, const Color& color) {
  if (particles_.size() >= capacity_) return;
  Motion m;
  m.velocity = velocity;
  m.life = std::max(lifetime, 0.01f) * (0.75f + 0.5f * Random01());
  m.size = startSize * (0.7f + 0.6f * Random01());
  // A little white in some sparks makes a burst glitter.
  m.color = Lerp(color, Color::White(), 0.3f * Random01() * Random01());
  m.color.a = color.a;
  m.spin = (Random01() * 2 - 1) * 4;
  motion_.push_back(m);
  particles_.push_back({position, m.size, Random01() * 6.2831853f, m.color});
}

void ParticleSystem::Burst() {
  const Vec3 origin = transform().position();
  const float angle = Random01() * 6.2831853f;
  const float radius = spread * std::sqrt(Random01());
  const Vec3 center = origin + Vec3(std::cos(angle) * radius, std::sin(angle) * radius, 0);
  const Color& color = PickColor();
  const int room = int(std::min(capacity_ - particles_.size(), size_t(std::max(burstCount, 0))));
  for (int i = 0; i < room; ++i) {
    // Directions spread evenly over a sphere, flattened towards the screen
    // plane so that a burst reads as a round flower from the front.
    const float z = Random01() * 2 - 1;
    const float a = Random01() * 6.2831853f;
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    const Vec3 direction(r * std::cos(a), r * std::sin(a), z * 0.35f);
    Emit(center, direction * (speed * (0.75f + 0.25f * Random01())), color);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (!(dt > 0)) return;
  elapsed_ += dt;
  for (int bursts = 0; !burstsDone_ && elapsed_ >= nextBurst_; ++bursts) {
    if (bursts == kMaxBurstsPerFrame) {
      // Skips what a long stall missed; also ends the loop when the interval
      // is too small to move a float as large as the clock.
      nextBurst_ = elapsed_ + std::max(burstInterval, kShortestBurstInterval);
      break;
    }
    Burst();
    if (burstInterval > 0)
      nextBurst_ += burstInterval;
    else
      burstsDone_ = true;
  }
  if (rate > 0) {
    // More than the pool can take is never born.
    rateCarry_ = std::min(rateCarry_ + rate * dt, float(capacity_ - particles_.size()) + 1);
    const Vec3 origin = transform().position();
    for (; rateCarry_ >= 1; rateCarry_ -= 1) {
      const float a = Random01() * 6.2831853f;
      const Vec3 direction(std::cos(a), std::sin(a), 0);
      Emit(origin + direction * (spread * 0.1f), direction * (speed * (0.3f + 0.4f * Random01())), PickColor());
    }
  }

  const float step = std::min(dt, kMaxStep);
  const float keep = std::exp(-std::max(drag, 0.0f) * step);
  for (size_t i = 0; i < particles_.size();) {
    Motion& m = motion_[i];
    m.age += dt;
    if (m.age >= m.life) {
      // Swap-remove keeps the pool packed without moving the rest.
      particles_[i] = particles_.back();
      motion_[i] = motion_.back();
      particles_.pop_back();
      motion_.pop_back();
      continue;
    }
    m.velocity *= keep;
    m.velocity.y -= gravity * step;
    Particle& p = particles_[i];
    p.position += m.velocity * step;
    const float t = m.age / m.life;
    const float fade = 1 - t * t;
    p.size = m.size * (1 - 0.55f * t);
    p.rotation += m.spin * step;
    p.color = m.color;
    p.color.a = m.color.a * fade;
    ++i;
  }
}

}  // namespace platform
