// Spreads one hit's damage over time: equal ticks on the game clock, each going through the
// fighter's damage pipeline.
#pragma once
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace eng {
class Object;
}

namespace game {

class BaseCharacter;
class HealthHandler;

class DamageOverTime : public eng::Component {
 public:
  // Parts of this same fighter (this object or an ancestor): they go only when this component goes.
  HealthHandler* health = nullptr;
  BaseCharacter* data = nullptr;

  // |damage| split into ticks of |damage| / time * interval, one every `interval` seconds of
  // game time. A non-positive time or interval deals the whole damage as one tick.
  void TakeDamageOverTime(eng::Vec2 damage, eng::Vec2 position, float time, float interval, eng::Color color,
                          eng::Object* damagingWeapon, BaseCharacter* damagingPlayer, bool lethal);

 protected:
  void Awake() override;

 private:
  eng::Task DoTSequence(eng::Vec2 damage, float time, float interval, eng::Ref<BaseCharacter> damagingPlayer);
};

}  // namespace game
