// Quaternion algebra for the transform hierarchy.
#include "platform/math/Quat.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// Builds quaternions from angles, axes and directions, blends and compares them, and reads Euler
// angles back. Euler chains three AngleAxis turns and EulerAngles undoes that exact order, so the
// two must change together. Slerp and Angle rely on unit inputs.
constexpr float kDeg = 3.14159265358979f / 180.f;

// fmod keeps the sign, so -30 becomes 330. Values just under a full turn snap to 0: -0.0001 would
// otherwise read as 359.9999.
float Wrap360(float a) {
  a = std::fmod(a, 360.f);
  if (a < 0) a += 360.f;
  if (a >= 359.9995f) a = 0;
  return a;
}
}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.Normalized();
  if (n.SqrLength() == 0) return {};
  float h = degrees * kDeg * 0.5f, s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::Euler(Vec3 d) {
  // Same order as the engine's Euler convention: z first, then x, then y.
  return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  if (f.SqrLength() == 0) return {};
  Vec3 r = Vec3::Cross(up, f).Normalized();
  if (r.SqrLength() == 0) {
    // up is parallel to forward: pick any perpendicular right vector.
    r = Vec3::Cross(std::fabs(f.y) < 0.99f ? Vec3{0, 1, 0} : Vec3{1, 0, 0}, f).Normalized();
  }
  // Recomputed because the given up need not be perpendicular to f.
  Vec3 u = Vec3::Cross(f, r);
  // Rotation matrix columns r, u, f -> quaternion.
  float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
  float tr = m00 + m11 + m22;
  Quat q;
  // Each branch divides by its largest component's term, keeping s away from zero. Looking along
  // -z gives trace -1, so the y branch runs with s = 4 and y = 1, a half turn.
  if (tr > 0) {
    float s = std::sqrt(tr + 1.f) * 2.f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
  Vec3 a = from.Normalized(), b = to.Normalized();
  if (a.SqrLength() == 0 || b.SqrLength() == 0) return {};
  float d = Vec3::Dot(a, b);
  // Opposite vectors have a near-zero cross product, so a perpendicular axis is chosen instead.
  if (d < -0.99999f) {
    Vec3 axis = Vec3::Cross({1, 0, 0}, a);
    if (axis.SqrLength() < 1e-6f) axis = Vec3::Cross({0, 1, 0}, a);
    return AngleAxis(180.f, axis);
  }
  Vec3 c = Vec3::Cross(a, b);
  // Normalizing (cross, 1 + dot) halves the angle without trigonometry: +x to +y gives (0, 0, 1,
  // 1), a 90 degree turn about z.
  return Quat{c.x, c.y, c.z, 1.f + d}.Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
  t = std::clamp(t, 0.f, 1.f);
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation; flipping b takes the shorter arc.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Nearly equal rotations would divide by a vanishing sine below.
  if (d > 0.9995f) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
  }
  float th = std::acos(d), s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quat::Angle(Quat a, Quat b) {
  // atan2 of the relative rotation stays precise for tiny angles, where acos does not.
  Quat r = a.Inverse() * b;
  float v = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
  // Ignoring the sign of w keeps the result within 0 to 180.
  return 2.f * std::atan2(v, std::fabs(r.w)) / kDeg;
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): q = Ry * Rx * Rz.
  float sinx = 2.f * (w * x - y * z);
  sinx = std::clamp(sinx, -1.f, 1.f);
  float ex, ey, ez;
  // Near x = ±90 the y and z turns share an axis, so y takes both: Euler(90, 30, 10) reads back as
  // about (90, 20, 0).
  if (std::fabs(sinx) > 0.9999f) {
    ex = std::asin(sinx);
    ey = std::atan2(-2.f * (x * z - w * y), 1.f - 2.f * (y * y + z * z));
    ez = 0;
  } else {
    ex = std::asin(sinx);
    ey = std::atan2(2.f * (x * z + w * y), 1.f - 2.f * (x * x + y * y));
    ez = std::atan2(2.f * (x * y + w * z), 1.f - 2.f * (x * x + z * z));
  }
  return {Wrap360(ex / kDeg), Wrap360(ey / kDeg), Wrap360(ez / kDeg)};
}

}  // namespace eng
