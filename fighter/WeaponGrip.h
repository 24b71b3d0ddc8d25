// Where the two hands hold the weapon now held. Weapons carry no grip points of their own yet:
// the main hand takes the weapon's own position and the off hand a fixed offset from it in the
// weapon's frame. This is the one place that knows, so grip points authored per weapon plug in
// here without the arms changing.
#pragma once
#include "platform/math/Vector.h"

namespace game {

class Holding;

struct WeaponGrip {
  eng::Vec3 mainHand;
  eng::Vec3 offHand;

  // False when nothing is held, or the weapon is hidden or has no body to be held by.
  // `offHandOffset` is (along the barrel, below it); the barrel is the weapon's up axis,
  // which the holder turns along the aim.
  static bool Of(const Holding& holding, eng::Vec2 offHandOffset, WeaponGrip& out);
};

}  // namespace game
