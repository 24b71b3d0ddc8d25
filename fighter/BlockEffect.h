// What a block does to a projectile it turned back, beyond the turn itself. No effect ships
// with the game; cards and off-hands may add one beside a BlockTrigger.
#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace eng {
class Object;
}

namespace game {

class BlockEffect : public eng::Component {
 public:
  virtual void DoBlockedProjectile(eng::Object* projectile, eng::Vec3 forward, eng::Vec3 hitPos) = 0;
};

}  // namespace game
