// Affine matrix products and inverse.
#include "platform/math/Matrix.h"

#include <cmath>

namespace eng {

Matrix34 Matrix34::TRS(Vec3 t, Quat r, Vec3 s) {
  Vec3 cx = r * Vec3{s.x, 0, 0}, cy = r * Vec3{0, s.y, 0}, cz = r * Vec3{0, 0, s.z};
  Matrix34 o;
  o.m[0][0] = cx.x;
  o.m[0][1] = cy.x;
  o.m[0][2] = cz.x;
  o.m[0][3] = t.x;
  o.m[1][0] = cx.y;
  o.m[1][1] = cy.y;
  o.m[1][2] = cz.y;
  o.m[1][3] = t.y;
  o.m[2][0] = cx.z;
  o.m[2][1] = cy.z;
  o.m[2][2] = cz.z;
  o.m[2][3] = t.z;
  return o;
}

Matrix34 Matrix34::operator*(const Matrix34& b) const {
  Matrix34 o;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 4; ++c) {
      float v = m[r][0] * b.m[0][c] + m[r][1] * b.m[1][c] + m[r][2] * b.m[2][c];
      if (c == 3) v += m[r][3];
      o.m[r][c] = v;
    }
  }
  return o;
}

Vec3 Matrix34::MultiplyPoint(Vec3 p) const {
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
          m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vec3 Matrix34::MultiplyVector(Vec3 v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix34 Matrix34::Inverse() const {
  float a = m[0][0], b = m[0][1], c = m[0][2], d = m[1][0], e = m[1][1], f = m[1][2], g = m[2][0], h = m[2][1],
        i = m[2][2];
  float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float det = a * A + b * B + c * C;
  if (std::fabs(det) < 1e-12f) return {};
  float inv = 1.f / det;
  Matrix34 o;
  o.m[0][0] = A * inv;
  o.m[0][1] = -(b * i - c * h) * inv;
  o.m[0][2] = (b * f - c * e) * inv;
  o.m[1][0] = B * inv;
  o.m[1][1] = (a * i - c * g) * inv;
  o.m[1][2] = -(a * f - c * d) * inv;
  o.m[2][0] = C * inv;
  o.m[2][1] = -(a * h - b * g) * inv;
  o.m[2][2] = (a * e - b * d) * inv;
  Vec3 t = Translation();
  for (int r = 0; r < 3; ++r) o.m[r][3] = -(o.m[r][0] * t.x + o.m[r][1] * t.y + o.m[r][2] * t.z);
  return o;
}

}  // namespace eng
