// Bézier curves by De Casteljau's construction: each order blends two curves of the order below.
#pragma once
#include "platform/math/Vector.h"

namespace game {

struct BezierCurve {
  static eng::Vec3 LinearBezier(eng::Vec3 p0, eng::Vec3 p1, float t) { return p0 * (1 - t) + p1 * t; }
  static eng::Vec3 QuadraticBezier(eng::Vec3 p0, eng::Vec3 p1, eng::Vec3 p2, float t) {
    return LinearBezier(p0, p1, t) * (1 - t) + LinearBezier(p1, p2, t) * t;
  }
  static eng::Vec3 CubicBezier(eng::Vec3 p0, eng::Vec3 p1, eng::Vec3 p2, eng::Vec3 p3, float t) {
    return QuadraticBezier(p0, p1, p2, t) * (1 - t) + QuadraticBezier(p1, p2, p3, t) * t;
  }
};

}  // namespace game
