// Tweens: values animated over time by a central runner that the frame
// drives (after the Update calls). A tween holds a weak handle to its target
// and ends quietly when the target is gone.
//
//   Tweens::Move(transform, target, 1.0f).SetEase(Ease::OutQuad).SetDelay(0.25f)
//       .OnComplete([] { ... });
#pragma once

#include <cstdint>
#include <functional>

#include "platform/base/math.h"
#include "platform/core/engine.h"

namespace platform {

enum class Ease : uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  OutBack, OutElastic, OutBounce,
};
/// The ease of a tween that sets none.
constexpr Ease kDefaultEase = Ease::OutQuad;
/// Eased fraction of `t` in [0, 1].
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
  /// second, direction randomness in degrees, optionally fading out.
  static TweenHandle ShakeScale(Transform& target, float duration, float strength = 1, int vibrato = 10,
                                float randomness = 90, bool fadeOut = true);
  /// Kills every tween whose target is `target`.
  static int Kill(Object& target);
  static size_t ActiveCount();
};

/// The runner; added to the engine on first use.
class TweenSystem : public EngineSystem {
 public:
  void PostUpdate() override;
  void SceneUnloading(Scene&) override;
  static TweenSystem& Of(Engine& engine);
};

}  // namespace platform
