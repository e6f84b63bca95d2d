/*
 * Runs tweens from a pool of records that handles address by id. The starters in Tweens take a
 * record through Create, and PostUpdate then steps the running records in creation order: Advance
 * handles delay and time, Apply writes the value, and Finish calls the completion callback. Ending
 * a tween only clears its active flag; Release later recycles the record and raises its
 * generation, which makes old ids stale. This split lets callbacks start or kill tweens during a
 * pass without disturbing the loop or a function that is still running.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>

#include <tweeny/easing.h>

#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace platform {
namespace {

// Durations summed from float frame times fall a hair short of round
// values; without this slack a 1 s tween at 60 fps would take 61 frames.
constexpr float kTimeSlack = 1e-5f;

template <class Easing>
float Run(const Easing& easing, float t) {
  return easing.run(t, 0.0f, 1.0f);
}

// An id holds the slot plus one in its low 32 bits and the generation in its high 32 bits. The
// plus one keeps 0 free for "no tween": slot 0 in generation 2 is 0x0000000200000001.
uint32_t SlotOf(uint64_t id) { return uint32_t(id & 0xffffffffu) - 1; }
uint32_t GenerationOf(uint64_t id) { return uint32_t(id >> 32); }

// An even z and an even angle together spread directions evenly over the sphere. The max keeps
// rounding from putting a negative number under the root.
Vec3 RandomDirection(Random& random) {
  float z = random.Range(-1.0f, 1.0f);
  float angle = random.Range(0.0f, 6.2831853f);
  float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

}  // namespace

float Evaluate(Ease ease, float t) {
  if (!(t > 0)) return 0;  // NaN too
  if (t >= 1) return 1;
  using E = tweeny::easing;
  switch (ease) {
    case Ease::Linear:
      return Run(E::linear, t);
    case Ease::InSine:
      return Run(E::sinusoidalIn, t);
    case Ease::OutSine:
      return Run(E::sinusoidalOut, t);
    case Ease::InOutSine:
      return Run(E::sinusoidalInOut, t);
    case Ease::InQuad:
      return Run(E::quadraticIn, t);
    case Ease::OutQuad:
      return Run(E::quadraticOut, t);
    case Ease::InOutQuad:
      return Run(E::quadraticInOut, t);
    case Ease::InCubic:
      return Run(E::cubicIn, t);
    case Ease::OutCubic:
      return Run(E::cubicOut, t);
    case Ease::InOutCubic:
      return Run(E::cubicInOut, t);
    case Ease::OutBack:
      return Run(E::backOut, t);
    case Ease::OutElastic:
      return Run(E::elasticOut, t);
    case Ease::OutBounce:
      return Run(E::bounceOut, t);
  }
  return t;
}

struct TweenSystem::Record {
  uint32_t generation = 1;
  bool active = false;
  Kind kind = Kind::Move;
  Ref<Object> target;
  Ease ease = kDefaultEase;
  bool unscaled = false;
  bool snapping = false;
  bool started = false;
  float duration = 0;
  float delay = 0;
  float waited = 0;
  float elapsed = 0;
  Vec3 from{0}, to{0};
  std::function<void(float)> apply;
  std::function<void()> onComplete;
  // Scale shakes run through `segments` straight legs between random offsets.
  float strength = 0;
  float randomness = 0;
  bool fadeOut = false;
  int segments = 0;
  // -1 means that no leg has been drawn yet; the first NextShakeSegment call moves to leg 0.
  int segment = -1;
  // Leg ends are offsets from the starting scale, not scales themselves; lastDirection is a unit
  // vector without strength or fade.
  Vec3 legFrom{0}, legTo{0}, lastDirection{0};
};

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::Of(Engine& engine) {
  if (auto* system = engine.GetSystem<TweenSystem>()) return *system;
  TweenSystem& system = engine.AddSystem<TweenSystem>();
  // Shakes draw from their own sequence so that they do not shift the
  // random numbers that game code draws from the engine.
  system.random_.Seed(engine.options().seed ^ 0x7ee7);
  return system;
}

// Takes a freed slot if there is one and grows the pool otherwise. The returned reference stays
// valid while other tweens are created, because each record has its own allocation.
TweenSystem::Record& TweenSystem::Create(Kind kind, Object& target, float duration, uint64_t& id) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = uint32_t(records_.size());
    records_.push_back(std::make_unique<Record>());
  }
  Record& r = *records_[slot];
  uint32_t generation = r.generation;
  // The reset clears the previous tween's settings, but the generation must survive it, or old
  // handles to this slot could match again.
  r = Record{};
  r.generation = generation;
  r.active = true;
  r.kind = kind;
  r.target = &target;
  // A negative, infinite or NaN duration becomes 0, which makes the tween jump to its end on its
  // first step after the delay.
  r.duration = std::isfinite(duration) ? std::max(duration, 0.0f) : 0.0f;
  order_.push_back(slot);
  id = (uint64_t(generation) << 32) | (uint64_t(slot) + 1);
  return r;
}

// Returns null for id 0, an unknown slot, an ended tween or a recycled record, and so makes calls
// through old handles do nothing.
TweenSystem::Record* TweenSystem::Find(uint64_t id) {
  if (id == 0) return nullptr;
  uint32_t slot = SlotOf(id);
  if (slot >= records_.size()) return nullptr;
  Record& r = *records_[slot];
  return r.active && r.generation == GenerationOf(id) ? &r : nullptr;
}

// Ended records stay in order_ until Release, so its size alone would count too many.
size_t TweenSystem::activeCount() const {
  size_t n = 0;
  for (uint32_t slot : order_) n += records_[slot]->active;
  return n;
}

// Starts the next leg where the last one ended and picks its far end, so the scale moves without
// jumps between legs.
void TweenSystem::NextShakeSegment(Record& r) {
  ++r.segment;
  r.legFrom = r.legTo;
  if (r.segment >= r.segments - 1) {
    r.legTo = Vec3(0);  // the last leg returns to the start
    return;
  }
  Vec3 dir;
  if (r.segment == 0) {
    dir = RandomDirection(random_);
  } else {
    // Shake back across, turned by up to `randomness` degrees.
    Vec3 axis = glm::cross(r.lastDirection, RandomDirection(random_));
    // The cross product vanishes when the two directions are parallel, and normalising it would
    // give NaN. The Z axis is tried next, then X, which works when the last direction itself lies
    // along Z.
    if (glm::dot(axis, axis) < 1e-8f) axis = glm::cross(r.lastDirection, Vec3(0, 0, 1));
    if (glm::dot(axis, axis) < 1e-8f) axis = Vec3(1, 0, 0);
    float angle = glm::radians(random_.Range(-r.randomness, r.randomness));
    // Turns the reversed last direction about that axis; with a randomness of 0 each leg points
    // exactly opposite to the one before.
    dir = glm::angleAxis(angle, glm::normalize(axis)) * -r.lastDirection;
  }
  r.lastDirection = dir;
  // With 5 segments, legs 0 to 3 get fades of 1, 0.75, 0.5 and 0.25, and leg 4 returns to zero.
  // ShakeScale sets at least 2 segments, so the divisor is never zero.
  float fade = r.fadeOut ? float(r.segments - 1 - r.segment) / float(r.segments - 1) : 1.0f;
  r.legTo = dir * (r.strength * fade);
}

// Writes the value for time fraction t. Advance has already checked the target, and the casts to
// Transform hold because the starters of these kinds accept nothing else.
void TweenSystem::Apply(Record& r, float t) {
  float e = Evaluate(r.ease, t);
  Object* target = r.target.Get();
  switch (r.kind) {
    case Kind::Move:
    case Kind::LocalMove:
    case Kind::Scale: {
      Vec3 v = r.from + (r.to - r.from) * e;
      if (r.snapping) v = glm::round(v);
      auto& transform = *static_cast<Transform*>(target);
      if (r.kind == Kind::Move)
        transform.SetPosition(v);
      else if (r.kind == Kind::LocalMove)
        transform.SetLocalPosition(v);
      else
        transform.SetLocalScale(v);
      break;
    }
    case Kind::Value:
      if (r.apply) r.apply(r.from.x + (r.to.x - r.from.x) * e);
      break;
    case Kind::ShakeScale: {
      auto& transform = *static_cast<Transform*>(target);
      // Restores the stored scale itself, so that no rounding from the legs is left behind.
      if (t >= 1) {
        transform.SetLocalScale(r.from);
        break;
      }
      // With 10 segments and an eased fraction of 0.37, along is 3.7: leg 3, 0.7 of the way
      // through. A long frame may skip legs, so the loop draws each one in turn to keep the chain
      // of directions. The min and the clamp hold eases that overshoot 1 on the last leg's end.
      float along = e * float(r.segments);
      int leg = std::min(int(along), r.segments - 1);
      while (r.segment < leg) NextShakeSegment(r);
      float f = std::clamp(along - float(leg), 0.0f, 1.0f);
      transform.SetLocalScale(r.from + r.legFrom + (r.legTo - r.legFrom) * f);
      break;
    }
  }
}

void TweenSystem::Finish(Record& r) {
  // Cleared before the callback runs, so inside it the handle already reports the tween as ended.
  r.active = false;
  // The record is released only after the runner's pass, so the callback
  // may start tweens (they take other slots) or kill this one safely.
  std::function<void()> done = std::move(r.onComplete);
  // A moved-from function has an unspecified state, so it is emptied explicitly.
  r.onComplete = nullptr;
  if (!done) return;
  try {
    done();
  } catch (...) {
    LogCurrentException("a tween's completion callback");
  }
}

void TweenSystem::Advance(Record& r, float deltaTime, float unscaledDeltaTime) {
  Object* target = r.target.Get();
  if (!target) {
    r.active = false;
    return;
  }
  float dt = r.unscaled ? unscaledDeltaTime : deltaTime;
  if (!r.started) {
    r.waited += dt;
    if (r.waited + kTimeSlack < r.delay) return;
    // Only the time past the delay counts: with a delay of 0.25 s and frames of 0.1 s, the third
    // frame starts the tween with 0.05 s.
    dt = std::max(r.waited - r.delay, 0.0f);
    r.started = true;
    if (r.kind != Kind::Value) {  // a value tween's start is given
      auto& transform = *static_cast<Transform*>(target);
      // Reading the start only now lets a delayed tween continue from wherever earlier tweens or
      // game code have left the target.
      r.from = r.kind == Kind::Move        ? transform.position()
               : r.kind == Kind::LocalMove ? transform.localPosition()
                                           : transform.localScale();
    }
  }
  r.elapsed += dt;
  // A zero duration goes straight to 1, which also avoids dividing by zero.
  float t = r.duration <= 0 || r.elapsed + kTimeSlack >= r.duration ? 1.0f : r.elapsed / r.duration;
  try {
    Apply(r, t);
  } catch (...) {
    LogCurrentException("a tween's value callback");
    r.active = false;
    return;
  }
  // The value callback may have killed this tween during Apply; in that case its completion must
  // not run.
  if (t >= 1 && r.active) Finish(r);
}

void TweenSystem::PostUpdate() {
  const TimeState& time = Engine::Current().time();
  // Tells SceneUnloading not to call Release during the loop, since erasing from order_ would
  // shift the indices.
  stepping_ = true;
  // Tweens started by callbacks during this pass take their first step in
  // the next frame.
  const size_t count = order_.size();
  for (size_t i = 0; i < count; ++i) {
    // Indexed afresh each time, because a callback that starts a tween may reallocate order_.
    Record& r = *records_[order_[i]];
    if (r.active) Advance(r, time.deltaTime, time.unscaledDeltaTime);
  }
  stepping_ = false;
  Release();
}

// Recycles ended records and keeps the rest in creation order.
void TweenSystem::Release() {
  std::erase_if(order_, [&](uint32_t slot) {
    Record& r = *records_[slot];
    if (r.active) return false;
    // Callbacks are dropped here rather than at the kill, because a tween may be killed from
    // inside its own apply function.
    r.apply = nullptr;
    r.onComplete = nullptr;
    r.target = nullptr;
    ++r.generation;  // stale handles no longer find it
    free_.push_back(slot);
    return true;
  });
}

void TweenSystem::SceneUnloading(Scene& scene) {
  for (uint32_t slot : order_) {
    Record& r = *records_[slot];
    Object* target = r.target.Get();
    // Stays null for a target that is gone or is neither a component nor a game object; such a
    // tween is not ended here.
    const Scene* owner = nullptr;
    if (const Component* component = target ? target->AsComponent() : nullptr)
      owner = &component->gameObject().scene();
    else if (auto* object = dynamic_cast<GameObject*>(target))
      owner = &object->scene();  // on a scene change only
    if (owner == &scene) r.active = false;
  }
  // During a pass, PostUpdate does the release once its loop is over.
  if (!stepping_) Release();
}

// --- handles -------------------------------------------------------------------

namespace {
// Null without a current engine, which turns handle calls into no-ops.
TweenSystem* Runner() { return Engine::HasCurrent() ? &TweenSystem::Of(Engine::Current()) : nullptr; }
}  // namespace

void TweenSystem::SetEase(uint64_t id, Ease ease) {
  if (Record* r = Find(id)) r->ease = ease;
}

void TweenSystem::SetDelay(uint64_t id, float seconds) {
  // Ignored once the delay is over, as the start value has been read by then.
  if (Record* r = Find(id); r && !r->started) r->delay = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0;
}

void TweenSystem::SetUnscaled(uint64_t id, bool unscaled) {
  if (Record* r = Find(id)) r->unscaled = unscaled;
}

void TweenSystem::SetOnComplete(uint64_t id, std::function<void()> callback) {
  if (Record* r = Find(id)) r->onComplete = std::move(callback);
}

void TweenSystem::Kill(uint64_t id) {
  // Only marks the record, so killing is allowed from any callback; the next Release recycles it.
  if (Record* r = Find(id)) r->active = false;
}

bool TweenSystem::IsActive(uint64_t id) { return Find(id) != nullptr; }

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (auto* runner = Runner()) runner->SetEase(id_, ease);
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (auto* runner = Runner()) runner->SetDelay(id_, seconds);
  return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
  if (auto* runner = Runner()) runner->SetUnscaled(id_, unscaled);
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (auto* runner = Runner()) runner->SetOnComplete(id_, std::move(callback));
  return *this;
}

void TweenHandle::Kill() {
  if (auto* runner = Runner()) runner->Kill(id_);
}

bool TweenHandle::IsActive() const {
  auto* runner = Runner();
  return runner && runner->IsActive(id_);
}

// --- starting tweens -------------------------------------------------------------

TweenHandle Tweens::Move(Transform& target, Vec3 to, float duration, bool snapping) {
  uint64_t id;
  auto& r = TweenSystem::Of(Engine::Current()).Create(TweenSystem::Kind::Move, target, duration, id);
  r.to = to;
  r.snapping = snapping;
  return TweenHandle(id);
}

TweenHandle Tweens::LocalMove(Transform& target, Vec3 to, float duration) {
  uint64_t id;
  TweenSystem::Of(Engine::Current()).Create(TweenSystem::Kind::LocalMove, target, duration, id).to = to;
  return TweenHandle(id);
}

TweenHandle Tweens::Scale(Transform& target, Vec3 to, float duration) {
  uint64_t id;
  TweenSystem::Of(Engine::Current()).Create(TweenSystem::Kind::Scale, target, duration, id).to = to;
  return TweenHandle(id);
}

TweenHandle Tweens::Value(Object& owner, float from, float to, float duration, std::function<void(float)> apply) {
  uint64_t id;
  auto& r = TweenSystem::Of(Engine::Current()).Create(TweenSystem::Kind::Value, owner, duration, id);
  // A single number travels in a Vec3; Apply reads only x.
  r.from = Vec3(from);
  r.to = Vec3(to);
  r.apply = std::move(apply);
  return TweenHandle(id);
}

TweenHandle Tweens::ShakeScale(Transform& target, float duration, float strength, int vibrato, float randomness,
                               bool fadeOut) {
  uint64_t id;
  auto& r = TweenSystem::Of(Engine::Current()).Create(TweenSystem::Kind::ShakeScale, target, duration, id);
  r.strength = strength;
  r.randomness = std::clamp(randomness, 0.0f, 180.0f);
  r.fadeOut = fadeOut;
  // Uses the cleaned duration: a vibrato of 10 over 0.5 s gives 5 segments. Two is the least that
  // can go out and come back.
  r.segments = std::max(2, int(std::lround(float(std::max(vibrato, 0)) * r.duration)));
  return TweenHandle(id);
}

// Returns how many tweens it ended; their completion callbacks do not run.
int Tweens::Kill(Object& target) {
  auto& runner = TweenSystem::Of(Engine::Current());
  int killed = 0;
  for (uint32_t slot : runner.order_) {
    auto& r = *runner.records_[slot];
    if (r.active && r.target.Id() == target.Id()) {
      r.active = false;
      ++killed;
    }
  }
  return killed;
}

size_t Tweens::ActiveCount() { return TweenSystem::Of(Engine::Current()).activeCount(); }

}  // namespace platform
