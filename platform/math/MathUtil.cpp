// Interpolation and angle helpers.
#include "platform/math/MathUtil.h"

namespace eng {

// Blends vectors and measures angles in degrees. SlerpUnclamped turns the direction and blends the
// length separately, so lengths 2 and 4 meet at 3 halfway.
Vec3 Slerp(Vec3 a, Vec3 b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Vec3 SlerpUnclamped(Vec3 a, Vec3 b, float t) {
  float la = a.Length(), lb = b.Length();
  if (la < 1e-6f || lb < 1e-6f) return LerpUnclamped(a, b, t);
  Vec3 na = a / la, nb = b / lb;
  float d = std::clamp(Vec3::Dot(na, nb), -1.f, 1.f);
  float th = std::acos(d) * t;
  // The part of nb at right angles to na. It can vanish when the two are parallel or opposite,
  // leaving no plane to turn in.
  Vec3 rel = (nb - na * d).Normalized();
  if (rel.SqrLength() == 0) return LerpUnclamped(a, b, t);
  Vec3 dir = na * std::cos(th) + rel * std::sin(th);
  return dir * LerpUnclamped(la, lb, t);
}

float Angle(Vec2 a, Vec2 b) { return Angle(Vec3(a), Vec3(b)); }

float Angle(Vec3 a, Vec3 b) {
  float d = std::sqrt(a.SqrLength() * b.SqrLength());
  if (d < 1e-12f) return 0.f;
  return std::acos(std::clamp(Vec3::Dot(a, b) / d, -1.f, 1.f)) * kRad2Deg;
}

float SignedAngle(Vec2 from, Vec2 to) {
  float a = Angle(from, to);
  // Clockwise is negative: (1, 0) to (0, -1) gives -90.
  return (from.x * to.y - from.y * to.x) < 0 ? -a : a;
}

float MoveTowards(float current, float target, float maxDelta) {
  // Prevents overshoot: from 9 towards 10 by 3 gives 10.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace eng
