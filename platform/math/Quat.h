// Rotations as unit quaternions. Play happens in the x-y plane, but fighters' legs and the
// turret turn about y, so rotations stay fully 3D.
#pragma once
#include <cmath>

#include "platform/math/Vector.h"

namespace eng {

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quat Identity() { return {}; }
  // Euler angles in degrees, applied z, then x, then y (so a pure z angle is a 2D turn).
  static Quat Euler(Vec3 degrees);
  static Quat Euler(float xDeg, float yDeg, float zDeg) { return Euler({xDeg, yDeg, zDeg}); }
  static Quat AngleAxis(float degrees, Vec3 axis);
  // Turns +z to `forward` and +y as close to `up` as possible. A zero forward yields the
  // identity; callers that must keep their old rotation use Transform::LookAlong.
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
  static Quat FromToRotation(Vec3 from, Vec3 to);
  static Quat Slerp(Quat a, Quat b, float t);
  static float Angle(Quat a, Quat b);  // degrees

  Quat operator*(Quat o) const;
  Vec3 operator*(Vec3 v) const;  // rotate a vector
  Quat Inverse() const { return {-x, -y, -z, w}; }
  Quat Normalized() const;
  Vec3 EulerAngles() const;  // degrees in [0, 360), inverse of Euler()
  bool operator==(const Quat&) const = default;
};

// Inline: the transform hierarchy composes these for every node it places.
inline Quat Quat::operator*(Quat o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

inline Vec3 Quat::operator*(Vec3 v) const {
  Vec3 q{x, y, z};
  Vec3 t = Vec3::Cross(q, v) * 2.f;
  return v + t * w + Vec3::Cross(q, t);
}

inline Quat Quat::Normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < 1e-8f) return {};
  return {x / l, y / l, z / l, w / l};
}

}  // namespace eng
