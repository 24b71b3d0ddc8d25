// A hit effect under a projectile: it may keep the projectile flying after a hit.
#pragma once
#include "platform/core/Component.h"
#include "weapons/HitInfo.h"

namespace game {

enum class HasToReturn {
  hasToReturn = 0,     // no objection: the projectile may end
  canContinue = 1,     // the projectile keeps flying
  hasToReturnNow = 2,  // stop all further hit processing now; the projectile keeps flying
};

class RayHitEffect : public eng::Component {
 public:
  int priority = 0;  // higher runs first
  virtual HasToReturn DoHitEffect(const HitInfo& hit) = 0;
};

}  // namespace game
