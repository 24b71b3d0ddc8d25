// Where the two hands hold the weapon now held. A weapon names its grips with child nodes
// ("GripRight", "GripLeft"); the one further back along the barrel is the rear grip, which the
// hand on the weapon's side takes, and the other is the barrel grip for the other hand. A weapon
// without grip nodes is held by its own position, the off hand a fixed offset from it in the
// weapon's frame. This is the one place that knows, so the arms never look at a weapon's build.
#pragma once
#include "platform/math/Vector.h"

namespace game {

class Holding;

struct WeaponGrip {
  eng::Vec3 mainHand;  // the rear grip
  eng::Vec3 offHand;   // the barrel grip
  eng::Vec3 weapon;    // the weapon's own position: which side of the fighter it is on

  // False when nothing is held, or the weapon is hidden or has no body to be held by.
  // `offHandOffset` is (along the barrel, below it) from the main grip, for a weapon without grip
  // nodes; the barrel is the weapon's up axis, which the holder turns along the aim.
  static bool Of(const Holding& holding, eng::Vec2 offHandOffset, WeaponGrip& out);

  // Where the off hand closes when its shoulder is at `shoulder` and the arm reaches `reach`: the
  // barrel grip if it is in reach, else the point along the gun from the rear grip toward it
  // that is nearest the barrel grip and still in reach, else the point of the gun nearest the
  // shoulder. A long barrel is then held nearer its stock instead of by an arm pulled long.
  eng::Vec3 OffHandWithin(eng::Vec2 shoulder, float reach) const;
};

}  // namespace game
