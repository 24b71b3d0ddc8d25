// The arm curves against points worked out by hand: ends, midpoints and a quarter of the way.
#include <gtest/gtest.h>

#include "fighter/BezierCurve.h"

namespace game {
namespace {

TEST(BezierCurveTest, KnownPoints) {
  using V = eng::Vec3;
  struct Case {
    const char* name;
    V got, want;
  };
  // Only d leaves the z = 0 plane, and b lies off the line from a to c, so a quadratic point's y
  // comes from b alone.
  const V a{0, 0, 0}, b{1, 2, 0}, c{2, 0, 0}, d{3, 2, 1};
  // The quarter point weighs a, b, c by 0.5625, 0.375, 0.0625, so x = 0.375 + 0.125 = 0.5 and y =
  // 0.75. The cubic middle uses 1/8, 3/8, 3/8, 1/8, giving z = 1/8.
  const Case cases[] = {
      {"linear start", BezierCurve::LinearBezier(a, d, 0), a},
      {"linear quarter", BezierCurve::LinearBezier(a, d, 0.25f), {0.75f, 0.5f, 0.25f}},
      {"quadratic start", BezierCurve::QuadraticBezier(a, b, c, 0), a},
      {"quadratic end", BezierCurve::QuadraticBezier(a, b, c, 1), c},
      {"quadratic middle", BezierCurve::QuadraticBezier(a, b, c, 0.5f), {1, 1, 0}},
      {"quadratic quarter", BezierCurve::QuadraticBezier(a, b, c, 0.25f), {0.5f, 0.75f, 0}},
      {"cubic end", BezierCurve::CubicBezier(a, b, c, d, 1), d},
      {"cubic middle", BezierCurve::CubicBezier(a, b, c, d, 0.5f), {1.5f, 1, 0.125f}},
  };
  // EXPECT keeps going after a mismatch, so the name tells which row failed.
  for (const Case& k : cases) {
    EXPECT_NEAR(k.got.x, k.want.x, 1e-5f) << k.name;
    EXPECT_NEAR(k.got.y, k.want.y, 1e-5f) << k.name;
    EXPECT_NEAR(k.got.z, k.want.z, 1e-5f) << k.name;
  }
}

}  // namespace
}  // namespace game
