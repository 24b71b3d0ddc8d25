// Keyed Hermite curves: the authored easing and fall-off shapes (gravity over air time,
// leg lift, slow-motion ramps). Keys come from data in assets/.
#pragma once
#include <vector>

namespace eng {

class Curve {
 public:
  struct Key {
    float time, value, inTangent = 0, outTangent = 0;
  };
  Curve() = default;
  explicit Curve(std::vector<Key> keys);
  // Value at t; before the first key and after the last the end values hold.
  float Evaluate(float t) const;
  float LastKeyTime() const { return keys.empty() ? 0.f : keys.back().time; }
  const std::vector<Key>& Keys() const { return keys; }
  bool Empty() const { return keys.empty(); }
  static Curve EaseInOut(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
  static Curve Linear(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
  static Curve Constant(float v);

 private:
  std::vector<Key> keys;
};

}  // namespace eng
