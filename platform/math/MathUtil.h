// Scalar helpers shared by the engine and the game: rounding, interpolation, angles.
#pragma once
#include <algorithm>
#include <cmath>

#include "platform/math/Quat.h"
#include "platform/math/Vector.h"

namespace eng {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.f;
constexpr float kRad2Deg = 180.f / kPi;

// Nearest integer, exact halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }
inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * Clamp01(t); }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }
inline Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
// Spherical interpolation of directions; lengths are interpolated linearly.
Vec3 Slerp(Vec3 a, Vec3 b, float t);
// The same without clamping t: beyond 1 the turn carries on past b, below 0 it turns away.
Vec3 SlerpUnclamped(Vec3 a, Vec3 b, float t);
// Unsigned angle between two vectors in degrees; 0 when either is zero.
float Angle(Vec2 a, Vec2 b);
float Angle(Vec3 a, Vec3 b);
float SignedAngle(Vec2 from, Vec2 to);
// Moves `current` towards `target` by at most `maxDelta`.
float MoveTowards(float current, float target, float maxDelta);
// Finite guard: a NaN or infinity becomes `fallback`.
inline float Finite(float v, float fallback = 0.f) { return std::isfinite(v) ? v : fallback; }

}  // namespace eng
