/*
 * Holds colour keys in time order and blends between neighbours. The codec checks a scene file's
 * keys one by one and then builds the gradient through the sorting constructor, so the file may
 * list them in any order.
 */
#include "game/gradient_object.h"

#include <algorithm>

namespace game {

Gradient::Gradient(std::vector<GradientKey> keys) : keys_(std::move(keys)) {
  // Stable, so keys sharing a time keep their given order and form a hard step: with A then B at
  // 0.5, Evaluate(0.5) gives A and any time just after starts from B.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
}

platform::Color Gradient::Evaluate(float time) const {
  if (keys_.empty()) return platform::Color::White();
  if (!(time > keys_.front().time)) return keys_.front().color;  // NaN too
  for (size_t i = 1; i < keys_.size(); ++i) {
    const GradientKey& a = keys_[i - 1];
    const GradientKey& b = keys_[i];
    // Going on here means the first key at or after the time ends the segment.
    if (time > b.time) continue;
    const float span = b.time - a.time;
    return span > 0 ? platform::Lerp(a.color, b.color, (time - a.time) / span) : b.color;
  }
  return keys_.back().color;
}

void GradientObject::Reflect(platform::TypeBuilder<GradientObject>& t) {
  t.Base<platform::Behaviour>();
  t.Field("gradient", &GradientObject::gradient);
}

}  // namespace game

namespace platform {

std::string FieldCodec<game::Gradient>::Load(game::Gradient& out, const Json& j, LoadContext& ctx) {
  if (!j.is_array() || j.empty()) return "expected a non-empty array of {\"time\", \"color\"} keys";
  // Filled apart from the output, which stays unchanged when a key is rejected.
  std::vector<game::GradientKey> keys(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    const Json& key = j[i];
    const std::string where = "key " + std::to_string(i) + ": ";
    if (!key.is_object() || !key.contains("time") || !key.contains("color"))
      return where + "expected {\"time\": t, \"color\": [r, g, b(, a)]}";
    if (std::string e = FieldCodec<float>::Load(keys[i].time, key["time"], ctx); !e.empty())
      return where + "time: " + e;
    // Written as a negated range test so that NaN is refused as well.
    if (!(keys[i].time >= 0 && keys[i].time <= 1)) return where + "time must lie from 0 to 1";
    if (std::string e = FieldCodec<Color>::Load(keys[i].color, key["color"], ctx); !e.empty())
      return where + "color: " + e;
  }
  out = game::Gradient(std::move(keys));
  return {};
}

}  // namespace platform
