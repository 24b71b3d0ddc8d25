// "Below the barrel" is the side of the barrel facing the ground, whichever way the gun points.
#include "fighter/WeaponGrip.h"

#include <algorithm>
#include <cmath>

#include "fighter/Holdable.h"
#include "fighter/Holding.h"
#include "platform/core/Object.h"

namespace game {

bool WeaponGrip::Of(const Holding& holding, eng::Vec2 offHandOffset, WeaponGrip& out) {
  const Holdable* h = holding.holdable.Get();
  if (!h || !h->rig.Get() || !h->GetObject().ActiveInHierarchy()) return false;
  const eng::Transform& t = h->GetTransform();
  eng::Vec2 barrel = t.Up().xy().Normalized();
  if (barrel.SqrLength() == 0) barrel = {1, 0};
  out.weapon = t.Position();
  if (h->rightGrip || h->leftGrip) {
    // Authored grips; a missing one stands at the weapon's own position, as the holdable says.
    const eng::Vec3 right = h->RightGripPosition(), left = h->LeftGripPosition();
    // Ordered by where they sit along the barrel, not by name, so a weapon authored the other
    // way round is still held by its stock and its barrel. On a tie the right grip leads.
    const bool rightIsRear = eng::Vec2::Dot(right.xy() - left.xy(), barrel) <= 0;
    out.mainHand = rightIsRear ? right : left;
    out.offHand = rightIsRear ? left : right;
    return true;
  }
  eng::Vec2 below{-barrel.y, barrel.x};
  if (below.y > 0 || (below.y == 0 && below.x > 0)) below = -below;
  out.mainHand = out.weapon;
  out.offHand = out.weapon + eng::Vec3{barrel * offHandOffset.x + below * offHandOffset.y, 0};
  return true;
}

eng::Vec3 WeaponGrip::OffHandWithin(eng::Vec2 shoulder, float reach) const {
  const eng::Vec2 a = mainHand.xy(), d = offHand.xy() - a, fromShoulder = a - shoulder;
  if ((offHand.xy() - shoulder).SqrLength() <= reach * reach) return offHand;
  const float dd = d.SqrLength();
  if (dd < 1e-12f) return offHand;
  // |a + t·d − shoulder|² = reach² gives the stretch of the gun within reach, t in [t0, t1].
  const float b = eng::Vec2::Dot(d, fromShoulder);
  const float c = fromShoulder.SqrLength() - reach * reach;
  const float disc = b * b - dd * c;
  float t;
  if (disc >= 0) {
    const float t0 = (-b - std::sqrt(disc)) / dd, t1 = (-b + std::sqrt(disc)) / dd;
    // The barrel grip is out of reach, so t1 < 1 or t0 > 1; both are met by clamping.
    t = t1 >= 0 ? std::clamp(t1, 0.f, 1.f) : 0;
    if (t0 > 1) t = 1;
  } else {
    t = std::clamp(-b / dd, 0.f, 1.f);
  }
  const eng::Vec3 along = offHand - mainHand;
  return mainHand + along * t;
}

}  // namespace game
