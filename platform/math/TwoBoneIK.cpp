// Law of cosines on the triangle root, joint, end; the distance is clamped into what the two
// segments can span so the joint never turns NaN.
#include "platform/math/TwoBoneIK.h"

#include <algorithm>
#include <cmath>

namespace eng {

TwoBoneIK::Result TwoBoneIK::Solve(Vec2 root, Vec2 target, float upper, float lower, float bend) {
  upper = std::max(0.f, std::isfinite(upper) ? upper : 0.f);
  lower = std::max(0.f, std::isfinite(lower) ? lower : 0.f);
  Vec2 toTarget = target - root;
  if (!std::isfinite(toTarget.x) || !std::isfinite(toTarget.y)) toTarget = {};
  const float distance = toTarget.Length();
  const Vec2 dir = distance > 1e-6f ? toTarget / distance : Vec2{1, 0};
  const float maxReach = upper + lower;
  const float minReach = std::fabs(upper - lower);
  const float d = std::clamp(distance, minReach, maxReach);
  const bool reached = distance >= minReach - 1e-5f && distance <= maxReach + 1e-5f;

  // Angle at the root between the limb's line and the upper segment.
  float cosA = 1;
  if (upper > 0 && d > 1e-6f)
    cosA = std::clamp((upper * upper + d * d - lower * lower) / (2 * upper * d), -1.f, 1.f);
  else if (upper > 0)
    cosA = 0;  // equal segments folded onto the root: the upper one stands across
  const float sinA = std::sqrt(std::max(0.f, 1 - cosA * cosA)) * (bend < 0 ? -1.f : 1.f);
  const Vec2 upperDir{dir.x * cosA - dir.y * sinA, dir.x * sinA + dir.y * cosA};

  Result r;
  r.mid = root + upperDir * upper;
  r.end = reached && distance > 1e-6f ? target : root + dir * d;
  r.reached = reached;
  return r;
}

float TwoBoneIK::BendToward(Vec2 root, Vec2 target, Vec2 pole) {
  const Vec2 line = target - root;
  const Vec2 toPole = pole - root;
  const float cross = line.x * toPole.y - line.y * toPole.x;
  return cross < 0 ? -1.f : 1.f;
}

}  // namespace eng
