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

}  // namespace eng
