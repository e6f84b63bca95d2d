// A colour gradient kept as data on a scene object, for effects that pick
// colours along it. Scene files write it as a list of keys:
//   "gradient": [{"time": 0, "color": [1, 0.8, 0.2]}, {"time": 1, "color": [1, 0.3, 0.4, 0]}]
#pragma once

#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"

namespace game {

struct GradientKey {
  float time = 0;  // 0..1 along the gradient
  platform::Color color;
};

/// Colours blended linearly between keys sorted by time; before the first
/// key and after the last their colours hold. The default gradient is
/// opaque white throughout.
class Gradient {
 public:
  Gradient() = default;
  explicit Gradient(std::vector<GradientKey> keys);

  platform::Color Evaluate(float time) const;
  const std::vector<GradientKey>& keys() const { return keys_; }

 private:
  std::vector<GradientKey> keys_{{0, platform::Color::White()}, {1, platform::Color::White()}};
};

class GradientObject : public platform::Behaviour {
 public:
  Gradient gradient;

  static void Reflect(platform::TypeBuilder<GradientObject>& t);
};

}  // namespace game

namespace platform {

template <>
struct FieldCodec<game::Gradient> {
  static std::string Load(game::Gradient& out, const Json& j, LoadContext& ctx);
  static void Copy(game::Gradient& dst, const game::Gradient& src, const CloneMap&) { dst = src; }
};

}  // namespace platform
