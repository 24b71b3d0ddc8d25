// Whatever a projectile's sweep reports its hits to.
#pragma once
#include "platform/core/Component.h"
#include "weapons/HitInfo.h"

namespace game {

class RayHit : public eng::Component {
 public:
  virtual void Hit(const HitInfo& hit, bool forceCall) = 0;
};

}  // namespace game
