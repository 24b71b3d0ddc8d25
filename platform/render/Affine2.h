// A 2D affine map (2x2 linear part plus translation): how the renderer carries a sprite's
// world matrix, the camera and the letterbox into screen pixels in one product.
#pragma once
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

namespace eng {

struct Affine2 {
  // x' = a*x + b*y + tx;  y' = c*x + d*y + ty
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
  // (this * o) applies o first.
  constexpr Affine2 operator*(const Affine2& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d,        c * o.a + d * o.c,
            c * o.b + d * o.d, a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
  }
  static constexpr Affine2 ScaleTranslate(float sx, float sy, float x, float y) { return {sx, 0, 0, sy, x, y}; }
  // The x-y part of a 3D placement: rotations about x or y flatten or mirror the result,
  // which is how a fighter turning about y flips its sprites.
  static constexpr Affine2 FromMatrixXY(const Matrix34& m) {
    return {m.m[0][0], m.m[0][1], m.m[1][0], m.m[1][1], m.m[0][3], m.m[1][3]};
  }
};

}  // namespace eng
