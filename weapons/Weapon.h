// What every held weapon offers its triggers: one attack call, and the clock since the last
// accepted attack.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class Holdable;

class Weapon : public eng::Component {
 public:
  eng::Ref<Holdable> holdable;
  // Seconds of game time since the last accepted attack; a new weapon is ready at once.
  float sinceAttack = 10;

  // True when an attack was started.
  virtual bool Attack(float charge, bool forceAttack, float damageM, float recoilM, bool useAmmo) = 0;
};

}  // namespace game
