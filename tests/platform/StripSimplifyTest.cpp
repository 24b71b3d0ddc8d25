// Thinning a strip's points: what is left must draw the same ribbon (every dropped point on a
// kept run, with that run's width and colour), and only points that add nothing may go.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/render/StripMesh.h"

namespace {
using namespace eng;

constexpr float kTol = 0.01f;

// A fading ribbon along `path` (t from 0 at the tail to 1 at the head), width and alpha rising
// towards the head as a trail's do.
std::vector<StripPoint> Ribbon(int n, const std::function<Vec2(float)>& path) {
  std::vector<StripPoint> pts;
  for (int i = 0; i < n; ++i) {
    float t = static_cast<float>(i) / (n - 1);
    pts.push_back({path(t), 0.08f * t, {255, 200, 40, static_cast<uint8_t>(std::lround(204 * t))}});
  }
  return pts;
}

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float f = std::clamp(Vec2::Dot(p - a, ab) / std::max(ab.SqrLength(), 1e-12f), 0.f, 1.f);
  return (p - (a + ab * f)).Length();
}

TEST(StripSimplifyTest, KeepsTheEndsAndWhatShapesTheRibbonDropsTheRest) {
  struct Case {
    const char* what;
    std::vector<StripPoint> points;
    int kept;  // -1: only the drawn shape is checked
  };
  auto straight = [](float t) { return Vec2{4 * t, 1}; };
  auto corner = [](float t) { return t < 0.5f ? Vec2{4 * t, 0} : Vec2{2, 4 * (t - 0.5f)}; };
  auto wideBend = [](float t) { return Vec2{std::cos(t) * 8, std::sin(t) * 8}; };
  auto tightCircle = [](float t) { return Vec2{std::cos(6 * t), std::sin(6 * t)}; };
  std::vector<StripPoint> colourStep = Ribbon(9, straight);
  colourStep[4].color.g = 90;  // a flash halfway along must stay
  const Case cases[] = {
      {"straight even flight", Ribbon(9, straight), 2},
      {"sharp corner", Ribbon(9, corner), 3},
      {"colour flash (and the neighbours that fade into it)", colourStep, 5},
      // Each point sits close to the chord past it but the long chord misses the bend: the
      // check must span every dropped point, not just the last one.
      {"slow wide bend", Ribbon(40, wideBend), -1},
      {"tight circle", Ribbon(24, tightCircle), 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<StripPoint> out = c.points;
    const int n = SimplifyStrip(out.data(), static_cast<int>(out.size()), kTol);
    if (c.kept >= 0) {
      EXPECT_EQ(n, c.kept);
    }
    ASSERT_GE(n, 2);
    EXPECT_EQ(out[0].pos, c.points.front().pos);
    EXPECT_EQ(out[n - 1].pos, c.points.back().pos);
    // Every original point lies on the thinned ribbon.
    for (const StripPoint& p : c.points) {
      float best = 1e9f;
      for (int i = 0; i + 1 < n; ++i) best = std::min(best, DistanceToSegment(p.pos, out[i].pos, out[i + 1].pos));
      EXPECT_LE(best, kTol * 1.001f);
    }
  }
  // Nothing to gain from two points, and a tolerance of 0 keeps all of them.
  std::vector<StripPoint> line = Ribbon(9, [](float t) { return Vec2{t, 0}; });
  EXPECT_EQ(SimplifyStrip(line.data(), 2, kTol), 2);
  EXPECT_EQ(SimplifyStrip(line.data(), 9, 0), 9);
}

}  // namespace
