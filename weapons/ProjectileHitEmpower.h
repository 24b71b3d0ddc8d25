// On a fighter hit, sets off the shooter's empowered block at the contact.
#pragma once
#include "weapons/RayHitEffect.h"

namespace game {

class ProjectileHitEmpower : public RayHitEffect {
 public:
  bool done = false;
  HasToReturn DoHitEffect(const HitInfo& hit) override;
};

}  // namespace game
