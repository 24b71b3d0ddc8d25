// Hook for card effects that react when their fighter is dealt damage.
#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace game {

class WasDealtDamageEffect : public eng::Component {
 public:
  virtual void WasDealtDamage(eng::Vec2 damage, bool selfDamage) = 0;
};

}  // namespace game
