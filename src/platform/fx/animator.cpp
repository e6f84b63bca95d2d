/*
 * Turns accumulated frame time into a loop phase and writes the pose for that phase. Each pose is
 * computed from the stored rest placement, not from the current one, so errors do not build up.
 */
#include "platform/fx/animator.h"

#include <cmath>

#include "platform/core/engine.h"

namespace platform {

void Animator::Reflect(TypeBuilder<Animator>& t) {
  t.Base<Behaviour>();
  t.Field("clip", &Animator::clip);
  t.Field("duration", &Animator::duration).Range(0, 3600);
  t.Field("path", &Animator::path);
  t.Field("amount", &Animator::amount);
}

void Animator::OnEnable() {
  // Taken once only: later enables reuse the first rest placement.
  if (!hasRest_) {
    restPosition_ = transform().localPosition();
    restScale_ = transform().localScale();
    hasRest_ = true;
  }
  time_ = 0;
  Apply();
}

void Animator::OnDisable() {
  if (!hasRest_) return;
  transform().SetLocalPosition(restPosition_);
  transform().SetLocalScale(restScale_);
}

void Animator::Update() {
  time_ += Time::DeltaTime();
  Apply();
}

void Animator::Apply() {
  float loop = duration > 0 ? std::fmod(time_, duration) / duration : 0;  // 0..1
  constexpr float kTau = 6.2831853f;
  Transform& t = transform();
  if (clip == "drag") {
    // Out along the path with an ease, a short hold, then back.
    float u = loop < 0.45f ? loop / 0.45f : loop < 0.55f ? 1.0f : 1.0f - (loop - 0.55f) / 0.45f;
    // Smoothstep, level at both ends: u 0.25 gives about 0.16.
    float eased = u * u * (3 - 2 * u);
    t.SetLocalPosition(restPosition_ + path * eased);
  } else if (clip == "tap") {
    // Half a sine wave: at loop 0.125 dip is 1, so amount 0.12 scales to 0.88.
    float dip = loop < 0.25f ? std::sin(loop / 0.25f * kTau * 0.5f) : 0.0f;
    t.SetLocalScale(restScale_ * (1.0f - amount * dip));
  } else {
    t.SetLocalScale(restScale_ * (1.0f + amount * std::sin(loop * kTau)));
  }
}

}  // namespace platform
