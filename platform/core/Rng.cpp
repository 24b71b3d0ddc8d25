// PCG32 (XSH-RR 64/32) and the mappings from its raw bits to ranges, circles and spheres.
#include "platform/core/Rng.h"

#include <algorithm>
#include <cmath>

// A fused multiply-add rounds differently from a multiply then an add, and compilers fuse on some
// targets only; forbidding it here keeps every float draw bit-identical across phones and desktops.
#if defined(__clang__)
#pragma clang fp contract(off)
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

namespace eng {
namespace {
// Any stream other than the gameplay one (54) would do; this one spells "cosm".
constexpr uint64_t kCosmeticStream = 0x636f736dULL;
}  // namespace

Rng::Rng(uint64_t seed, uint64_t seq) { Seed(seed, seq); }

void Rng::Seed(uint64_t seed, uint64_t seq) {
  state = 0;
  increment = (seq << 1u) | 1u;
  NextU32();
  state += seed;
  NextU32();
}

uint32_t Rng::NextU32() {
  const uint64_t old = state;
  state = old * 6364136223846793005ULL + increment;
  const uint32_t xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  const uint32_t rot = static_cast<uint32_t>(old >> 59u);
  return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
}

int Rng::Range(int lo, int hiExclusive) {
  if (hiExclusive <= lo) return lo;
  const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(hiExclusive) - lo);
  // Lemire's multiply-and-reject: the high word of draw * span is the result, and the few low words
  // that would favour some results are redrawn.
  uint64_t product = static_cast<uint64_t>(NextU32()) * span;
  if (static_cast<uint32_t>(product) < span) {
    const uint32_t threshold = (0u - span) % span;
    while (static_cast<uint32_t>(product) < threshold) product = static_cast<uint64_t>(NextU32()) * span;
  }
  return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(product >> 32u));
}

float Rng::Range(float lo, float hiInclusive) {
  if (!(hiInclusive > lo)) return lo;
  const uint32_t bits = NextU32();
  // Rounding can keep lo + span from landing on hi when the two differ wildly in magnitude, so the
  // top draw returns hi itself; a zero draw gives lo exactly through the formula.
  if (bits == UINT32_MAX) return hiInclusive;
  // In double the span of any two floats stays finite and the steps stay finer than a float's.
  const double t = static_cast<double>(bits) / 4294967295.0;
  const double span = static_cast<double>(hiInclusive) - static_cast<double>(lo);
  const double scaled = span * t;
  const float value = static_cast<float>(static_cast<double>(lo) + scaled);
  return std::clamp(value, lo, hiInclusive);
}

float Rng::Value() { return Range(0.f, 1.f); }

// The shapes below use rejection and sqrt only: sin/cos differ in their last bits between C
// libraries, sqrt does not.
Vec2 Rng::InsideUnitCircle() {
  while (true) {
    const float x = Range(-1.f, 1.f);
    const float y = Range(-1.f, 1.f);
    if (x * x + y * y <= 1.f) return {x, y};
  }
}

Vec2 Rng::OnUnitCircle() {
  // A point (u, v) of the disc at angle a gives (u^2 - v^2, 2uv) / s at angle 2a, uniform on the circle
  // and of length 1 without a sqrt; the tiny centre is rejected because its angle is poorly resolved.
  while (true) {
    const float u = Range(-1.f, 1.f);
    const float v = Range(-1.f, 1.f);
    const float s = u * u + v * v;
    if (s <= 1.f && s > 1e-4f) return {(u * u - v * v) / s, 2.f * u * v / s};
  }
}

Vec3 Rng::OnUnitSphere() {
  // Marsaglia (1972): a uniform point of the disc lifted onto the sphere; the result has length 1 by
  // construction, so it is not renormalised (Vec3::Normalized lives in a header this file's
  // contraction rule does not cover).
  while (true) {
    const float u = Range(-1.f, 1.f);
    const float v = Range(-1.f, 1.f);
    const float s = u * u + v * v;
    if (s >= 1.f) continue;
    const float lift = 2.f * std::sqrt(1.f - s);
    return {u * lift, v * lift, 1.f - 2.f * s};
  }
}

Rng& Rng::Global() {
  static Rng instance;
  return instance;
}

Rng& Rng::Cosmetic() {
  static Rng instance(0x853c49e6748fea9bULL, kCosmeticStream);
  return instance;
}

void Rng::SeedRun(uint64_t seed) {
  Global().Seed(seed);
  Cosmetic().Seed(seed, kCosmeticStream);
}

}  // namespace eng
