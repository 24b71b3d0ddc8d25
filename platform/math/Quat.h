// Rotations as unit quaternions. Play happens in the x-y plane, but fighters' legs and the
// turret turn about y, so rotations stay fully 3D.
#pragma once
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

}  // namespace eng
