// Affine 3x4 matrix for the transform hierarchy (rotation and scale in the 3x3 part).
#pragma once
#include "platform/math/Quat.h"
#include "platform/math/Vector.h"

namespace eng {

struct Matrix34 {
  // Row-major: m[row][col]; column 3 is the translation.
  float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

  static Matrix34 TRS(Vec3 t, Quat r, Vec3 s);
  Matrix34 operator*(const Matrix34& o) const;
  Vec3 MultiplyPoint(Vec3 p) const;
  Vec3 MultiplyVector(Vec3 v) const;
  // Inverse of a general affine matrix; a singular matrix (zero scale) yields identity.
  Matrix34 Inverse() const;
  Vec3 Translation() const { return {m[0][3], m[1][3], m[2][3]}; }
};

// Inline: the transform hierarchy composes these for every node it places.
inline Matrix34 Matrix34::TRS(Vec3 t, Quat r, Vec3 s) {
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

inline Matrix34 Matrix34::operator*(const Matrix34& b) const {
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

inline Vec3 Matrix34::MultiplyPoint(Vec3 p) const {
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
          m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

inline Vec3 Matrix34::MultiplyVector(Vec3 v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

}  // namespace eng
