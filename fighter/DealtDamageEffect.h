// Hook for card effects that react when their fighter deals damage.
#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace game {

class BaseCharacter;

class DealtDamageEffect : public eng::Component {
 public:
  virtual void DealtDamage(eng::Vec2 damage, bool selfDamage, BaseCharacter* damagedPlayer) = 0;
};

}  // namespace game
