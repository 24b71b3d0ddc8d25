// The receiving end that hit code looks up among a hit collider's ancestors: anything that can
// be hurt implements it (the fighter's HealthHandler is the only one).
#pragma once
#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace eng {
class Object;
}

namespace game {

class BaseCharacter;

class Damagable : public eng::Component {
 public:
  // `damage` is the push vector of the hit (direction of the hit, length growing with the
  // damage); `damageAmount` is the health to remove. `damagingPlayer` may be null (a wall
  // bounce has no attacker); `damagingWeapon` may be null.
  virtual void CallTakeDamage(eng::Vec2 damage, float damageAmount, eng::Vec2 damagePosition,
                              eng::Object* damagingWeapon, BaseCharacter* damagingPlayer, bool lethal) = 0;
  virtual void TakeDamage(eng::Vec2 damage, float damageAmount, eng::Vec2 damagePosition, eng::Object* damagingWeapon,
                          BaseCharacter* damagingPlayer, bool lethal, bool ignoreBlock) = 0;
  virtual void TakeDamage(eng::Vec2 damage, float damageAmount, eng::Vec2 damagePosition, eng::Color dmgColor,
                          eng::Object* damagingWeapon, BaseCharacter* damagingPlayer, bool lethal,
                          bool ignoreBlock) = 0;
};

}  // namespace game
