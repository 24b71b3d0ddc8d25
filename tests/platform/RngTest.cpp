// Checks the seeded random source against the published PCG32 output and the shape of every draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <map>
#include <numbers>
#include <numeric>

#include "platform/core/Rng.h"

namespace eng {
namespace {

// Seeds (stream 54) whose first draw is all ones / all zeros, found by inverting the generator's
// state step; they reach the exact ends of the float mapping that random draws essentially never hit.
constexpr uint64_t kSeedFirstDrawMax = 0xeafdb96f72a8b152ULL;
constexpr uint64_t kSeedFirstDrawZero = 0xff4f036f72a8b152ULL;

TEST(RngTest, MatchesPublishedPcg32Output) {
  Rng rng;
  rng.Seed(42, 54);
  const uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (uint32_t value : expected) EXPECT_EQ(rng.NextU32(), value);
}

TEST(RngTest, SeedAndStreamDetermineTheSequence) {
  Rng a(7, 3), b(7, 3), otherStream(7, 4);
  int sameAsOtherStream = 0;
  for (int i = 0; i < 1000; ++i) {
    const uint32_t value = a.NextU32();
    ASSERT_EQ(value, b.NextU32()) << "draw " << i;
    sameAsOtherStream += value == otherStream.NextU32();
  }
  EXPECT_LT(sameAsOtherStream, 3);

  // Reseeding restarts the sequence exactly.
  a.Seed(99);
  const uint32_t first = a.NextU32();
  a.NextU32();
  a.Seed(99);
  EXPECT_EQ(a.NextU32(), first);
}

TEST(RngTest, TheCosmeticStreamNeverMovesTheGameStream) {
  Rng::SeedRun(5);
  Rng expected;
  expected.Seed(5);
  for (int i = 0; i < 100; ++i) {
    // Any number of cosmetic draws between two game draws.
    for (int k = 0; k < i % 7; ++k) Rng::Cosmetic().OnUnitSphere();
    ASSERT_EQ(Rng::Global().NextU32(), expected.NextU32()) << "draw " << i;
  }
  // Same seed, different sequence: the two streams are not one stream read twice.
  Rng::SeedRun(5);
  int same = 0;
  for (int i = 0; i < 1000; ++i) same += Rng::Global().NextU32() == Rng::Cosmetic().NextU32();
  EXPECT_LT(same, 3);
  // The state the hash reads follows the draws: equal states, equal futures.
  Rng a(9), b(9);
  EXPECT_EQ(a.State(), b.State());
  a.NextU32();
  EXPECT_NE(a.State(), b.State());
  b.NextU32();
  EXPECT_EQ(a.State(), b.State());
}

TEST(RngTest, IntRangeStaysInBoundsAndReachesBothEnds) {
  struct Case {
    int lo, hi;
  };
  const Case cases[] = {{0, 10}, {-5, 3}, {0, 2}, {-1000, -990}, {INT_MAX - 4, INT_MAX}, {INT_MIN, INT_MIN + 3}};
  Rng rng(1234);
  for (const Case& c : cases) {
    bool sawLo = false, sawTop = false;
    for (int i = 0; i < 5000; ++i) {
      const int v = rng.Range(c.lo, c.hi);
      ASSERT_GE(v, c.lo) << c.lo << ".." << c.hi;
      ASSERT_LT(v, c.hi) << c.lo << ".." << c.hi;
      sawLo |= v == c.lo;
      sawTop |= v == c.hi - 1;
    }
    EXPECT_TRUE(sawLo && sawTop) << c.lo << ".." << c.hi;
  }
}

TEST(RngTest, EmptyIntRangesReturnLoWithoutFailing) {
  Rng rng;
  EXPECT_EQ(rng.Range(5, 5), 5);
  EXPECT_EQ(rng.Range(7, 3), 7);
  EXPECT_EQ(rng.Range(0, 1), 0);
  // The widest range must not overflow on the way.
  for (int i = 0; i < 100; ++i) EXPECT_LT(rng.Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(RngTest, IntRangeHasNoModuloBias) {
  // A span of 3 * 2^30: reducing a 32-bit draw modulo the span would put half of all results in
  // the first third of the range instead of a third.
  Rng rng(2024);
  const int lo = INT_MIN, hi = 1 << 30;
  const int firstThirdEnd = INT_MIN + (1 << 30);
  int inFirstThird = 0;
  const int draws = 30000;
  for (int i = 0; i < draws; ++i) inFirstThird += rng.Range(lo, hi) < firstThirdEnd;
  EXPECT_NEAR(inFirstThird / double(draws), 1.0 / 3.0, 0.02);
}

TEST(RngTest, FloatRangeIsInclusiveAndNeverLeavesItsBounds) {
  struct Case {
    float lo, hi;
  };
  const Case cases[] = {{0.f, 1.f},      {0.1f, 0.7f},  {-3.5f, -1.25f}, {-FLT_MAX, FLT_MAX},
                        {1e-30f, 1e30f}, {-1.f, 1e-8f}, {-1e30f, 1e-30f}};
  for (const Case& c : cases) {
    Rng rng(kSeedFirstDrawMax, 54);
    EXPECT_EQ(rng.Range(c.lo, c.hi), c.hi) << "all-ones draw, " << c.lo << ".." << c.hi;
    rng.Seed(kSeedFirstDrawZero);
    EXPECT_EQ(rng.Range(c.lo, c.hi), c.lo) << "zero draw, " << c.lo << ".." << c.hi;
    for (int i = 0; i < 5000; ++i) {
      const float v = rng.Range(c.lo, c.hi);
      ASSERT_TRUE(v >= c.lo && v <= c.hi) << v << " outside " << c.lo << ".." << c.hi;
    }
  }
  Rng rng(kSeedFirstDrawMax, 54);
  EXPECT_EQ(rng.Value(), 1.f);
  EXPECT_EQ(rng.Range(2.5f, 2.5f), 2.5f);
  EXPECT_EQ(rng.Range(3.f, 1.f), 3.f);
}

TEST(RngTest, FloatRangeIsUniform) {
  Rng rng(5);
  int buckets[10] = {};
  const int draws = 50000;
  for (int i = 0; i < draws; ++i) ++buckets[std::min(9, static_cast<int>(rng.Value() * 10))];
  for (int count : buckets) EXPECT_NEAR(count, draws / 10, draws / 100);
}

TEST(RngTest, ShuffleGivesEveryPermutationEqually) {
  // Off-by-one Fisher-Yates variants either never leave an item in place or favour some orders
  // by about 10 %; both show on the six orders of three items.
  Rng rng(77);
  std::map<std::vector<int>, int> counts;
  const int shuffles = 60000;
  for (int i = 0; i < shuffles; ++i) {
    std::vector<int> items = {0, 1, 2};
    rng.Shuffle(items);
    ++counts[items];
  }
  ASSERT_EQ(counts.size(), 6u);
  for (const auto& [order, count] : counts) EXPECT_NEAR(count, shuffles / 6, shuffles / 6 / 20);

  std::vector<int> big(100);
  std::iota(big.begin(), big.end(), 0);
  std::vector<int> copy = big;
  Rng a(9), b(9);
  a.Shuffle(big);
  b.Shuffle(copy);
  EXPECT_EQ(big, copy);
  std::sort(big.begin(), big.end());
  for (int i = 0; i < 100; ++i) EXPECT_EQ(big[i], i);

  std::vector<int> empty;
  rng.Shuffle(empty);
  EXPECT_TRUE(empty.empty());
}

TEST(RngTest, SphereAndCirclePointsAreUniform) {
  Rng rng(31);
  const int draws = 40000;
  // On a uniform sphere z is uniform in [-1, 1] (Archimedes), so a quarter of points have z > 0.5.
  int highZ = 0;
  Vec3 sphereSum;
  for (int i = 0; i < draws; ++i) {
    const Vec3 p = rng.OnUnitSphere();
    ASSERT_NEAR(p.Length(), 1.f, 1e-5f);
    highZ += p.z > 0.5f;
    sphereSum += p;
  }
  EXPECT_NEAR(highZ / double(draws), 0.25, 0.01);
  EXPECT_LT((sphereSum / draws).Length(), 0.02f);

  // Uniform by area: a quarter of the disc lies within radius 0.5 (uniform radius would give half).
  int nearCentre = 0;
  for (int i = 0; i < draws; ++i) {
    const Vec2 p = rng.InsideUnitCircle();
    ASSERT_LE(p.SqrLength(), 1.f);
    nearCentre += p.Length() < 0.5f;
  }
  EXPECT_NEAR(nearCentre / double(draws), 0.25, 0.01);

  int octants[8] = {};
  for (int i = 0; i < draws; ++i) {
    const Vec2 p = rng.OnUnitCircle();
    ASSERT_NEAR(p.Length(), 1.f, 1e-5f);
    const double angle = std::atan2(p.y, p.x) + std::numbers::pi;
    ++octants[std::min(7, static_cast<int>(angle / (std::numbers::pi / 4)))];
  }
  for (int count : octants) EXPECT_NEAR(count, draws / 8, draws / 80);
}

}  // namespace
}  // namespace eng
