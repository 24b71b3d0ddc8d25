// Extra gravity that grows with the fighter's air time (and lifts it after a knock-up).
#pragma once
#include "platform/core/Component.h"

namespace game {

class BaseCharacter;
class PlayerVelocity;

class Gravity : public eng::Component {
 public:
  float gravityForce = 0;  // cards multiply it
  float exponent = 1;
  // Parts of this same fighter (this object or an ancestor): they go only when this component goes.
  PlayerVelocity* rig = nullptr;
  BaseCharacter* data = nullptr;

 protected:
  void Awake() override;
  void FixedUpdate() override;
};

}  // namespace game
