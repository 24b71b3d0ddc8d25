// A collider that intercepts projectile hits before they reach anything behind it.
#pragma once
#include "platform/core/Component.h"
#include "weapons/HitInfo.h"

namespace eng {
class Object;
}

namespace game {

class ProjectileHitSurface : public eng::Component {
 public:
  enum class HasToStop { HasToStop = 0, CanKeepGoing = 1 };
  virtual HasToStop HitSurface(const HitInfo& hit, eng::Object& projectile) = 0;
};

}  // namespace game
