// Affine matrix products and inverse.
#include "platform/math/Matrix.h"

#include <cmath>

namespace eng {

// Inverts the 3x3 part as its adjugate over the determinant, then builds the translation from
// those finished rows, so the loop must come last.
Matrix34 Matrix34::Inverse() const {
  float a = m[0][0], b = m[0][1], c = m[0][2], d = m[1][0], e = m[1][1], f = m[1][2], g = m[2][0], h = m[2][1],
        i = m[2][2];
  float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float det = a * A + b * B + c * C;
  // The cutoff is absolute: a uniform scale of 0.00005 has determinant 1.25e-13 and also yields
  // identity.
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
