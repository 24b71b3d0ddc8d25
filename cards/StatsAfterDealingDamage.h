// A card effect on the fighter: for `duration` seconds after it deals damage, more health,
// speed and jump. A second copy of the card strengthens the first instead of staying.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace game {

class BaseCharacter;

class StatsAfterDealingDamage : public eng::Component {
 public:
  float duration = 3;
  float movementSpeedMultiplier = 1;
  float movementSpeedAddMultiplier = 0.15f;
  float jumpMultiplier = 1;
  float hpMultiplier = 1;
  float hpAddMultiplier = 0;
  eng::Event<> startEvent, endEvent;
  bool isOn = false;
  eng::Ref<BaseCharacter> data;

  void Interupt() {}

 protected:
  void Start() override;
  void Update() override;

 private:
  // What switching on applied, so switching off undoes exactly that even after a second copy
  // raised the multipliers in between.
  float appliedHp = 1, appliedSpeed = 1, appliedJump = 1;
};

}  // namespace game
