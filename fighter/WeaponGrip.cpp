// "Below the barrel" is the side of the barrel facing the ground, whichever way the gun points.
#include "fighter/WeaponGrip.h"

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
  eng::Vec2 below{-barrel.y, barrel.x};
  if (below.y > 0 || (below.y == 0 && below.x > 0)) below = -below;
  const eng::Vec3 grip = t.Position();
  out.mainHand = grip;
  out.offHand = grip + eng::Vec3{barrel * offHandOffset.x + below * offHandOffset.y, 0};
  return true;
}

}  // namespace game
