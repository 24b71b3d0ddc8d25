// Cubic Hermite evaluation between keys.
#include "platform/math/Curve.h"

#include <algorithm>

namespace eng {

// Evaluates a smooth curve through keys ordered by time. The constructor sorts them, which the
// binary search in Evaluate relies on; keys with equal times keep their given order.
Curve::Curve(std::vector<Key> k) : keys(std::move(k)) {
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float Curve::Evaluate(float t) const {
  if (keys.empty()) return 0.f;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // With t strictly between the end times, this finds a later key that always has a predecessor.
  auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
  const Key& b = *it;
  const Key& a = *(it - 1);
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  float s = (t - a.time) / dt, s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Tangents are slopes per unit of time, hence the factor dt. The default EaseInOut at 0.25 gives
  // 0.15625.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) { return Curve({{t0, v0, 0, 0}, {t1, v1, 0, 0}}); }

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
  // Both tangents equal to the chord's slope make the cubic a straight line.
  float slope = t1 == t0 ? 0 : (v1 - v0) / (t1 - t0);
  return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::Constant(float v) { return Curve({{0, v, 0, 0}}); }

}  // namespace eng
