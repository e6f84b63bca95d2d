// Tweens: values animated over time by a central runner that the frame
// drives (after the Update calls). A tween holds a weak handle to its target
// and ends quietly when the target is gone.
//
// Timing: a tween made before the runner's pass in a frame takes its first
// step in that frame. Its delay runs first; the start value (the target's
// position or scale) is read when the delay is over, and the part of that
// frame left after the delay counts towards the tween. A finishing tween
// lands exactly on its end value; time beyond its end is not passed on.
// Completion callbacks run once; a killed tween, or one whose target is
// gone, ends without them. An exception from a tween's callback is logged
// and ends that tween. Tween records are pooled, so a steady stream of
// tweens allocates nothing.
//
//   Tweens::Move(transform, target, 1.0f).SetEase(Ease::OutQuad).SetDelay(0.25f)
//       .OnComplete([] { ... });
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/math.h"
#include "platform/base/random.h"
#include "platform/core/engine.h"

namespace platform {

enum class Ease : uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  OutBack,
  OutElastic,
  OutBounce,
};
/// The ease of a tween that sets none.
constexpr Ease kDefaultEase = Ease::OutQuad;
/// Eased fraction of `t` in [0, 1]; 0 and 1 map exactly onto themselves
/// (OutBack and OutElastic pass beyond 1 on the way).
float Evaluate(Ease ease, float t);

/// A started tween; all setters return the handle for chaining and do
/// nothing once the tween has ended.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(uint64_t id) : id_(id) {}
  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetDelay(float seconds);
  /// Unscaled time instead of the game clock.
  TweenHandle& SetUnscaled(bool unscaled = true);
  TweenHandle& OnComplete(std::function<void()> callback);
  void Kill();
  bool IsActive() const;
  uint64_t id() const { return id_; }

 private:
  uint64_t id_ = 0;
};

class Tweens {
 public:
  /// World position of `target` to `to` over `duration` seconds; with
  /// `snapping` the values are rounded to whole units.
  static TweenHandle Move(Transform& target, Vec3 to, float duration, bool snapping = false);
  /// Local position.
  static TweenHandle LocalMove(Transform& target, Vec3 to, float duration);
  static TweenHandle Scale(Transform& target, Vec3 to, float duration);
  static TweenHandle Scale(Transform& target, float to, float duration) { return Scale(target, Vec3(to), duration); }
  /// Any value: `apply` receives the interpolated value each step, and the
  /// tween ends quietly once `owner` is gone.
  static TweenHandle Value(Object& owner, float from, float to, float duration, std::function<void(float)> apply);
  /// Scale shake: random offsets of up to `strength`, `vibrato` shakes per
  /// second (at least two in all), each in roughly the opposite direction of
  /// the last, turned by up to `randomness` degrees; with `fadeOut` the
  /// offsets shrink towards the end. Ends on the scale it started from.
  static TweenHandle ShakeScale(Transform& target, float duration, float strength = 1, int vibrato = 10,
                                float randomness = 90, bool fadeOut = true);
  /// Kills every tween whose target is `target`.
  static int Kill(Object& target);
  static size_t ActiveCount();
};

/// The runner; added to the engine on first use.
class TweenSystem : public EngineSystem {
 public:
  TweenSystem();
  ~TweenSystem() override;
  void PostUpdate() override;
  void SceneUnloading(Scene&) override;
  static TweenSystem& Of(Engine& engine);

  size_t activeCount() const;
  /// Pooled records, active or free (for tests of the pooling).
  size_t poolSize() const { return records_.size(); }

  // What a TweenHandle changes, by tween id; nothing once the tween ended.
  void SetEase(uint64_t id, Ease ease);
  void SetDelay(uint64_t id, float seconds);
  void SetUnscaled(uint64_t id, bool unscaled);
  void SetOnComplete(uint64_t id, std::function<void()> callback);
  void Kill(uint64_t id);
  bool IsActive(uint64_t id);

 private:
  // Tweens starts the records that this runner drives.
  friend class Tweens;
  enum class Kind : uint8_t { Move, LocalMove, Scale, Value, ShakeScale };
  struct Record;

  Record& Create(Kind kind, Object& target, float duration, uint64_t& id);
  Record* Find(uint64_t id);
  void Advance(Record& record, float deltaTime, float unscaledDeltaTime);
  void Apply(Record& record, float t);
  void NextShakeSegment(Record& record);
  void Finish(Record& record);
  void Release();

  std::vector<std::unique_ptr<Record>> records_;  // stable addresses: callbacks may start tweens
  std::vector<uint32_t> free_;
  std::vector<uint32_t> order_;  // running records by creation order, so later tweens win
  Random random_;
  bool stepping_ = false;
};

}  // namespace platform
