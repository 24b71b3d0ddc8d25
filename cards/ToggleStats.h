// A card effect switched by authored events: health and speed factors while it is on.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class BaseCharacter;

class ToggleStats : public eng::Component {
 public:
  float movementSpeedMultiplier = 1;
  float hpMultiplier = 1;
  eng::Ref<BaseCharacter> data;

  // On twice is on once; off undoes exactly what on applied.
  void TurnOn();
  void TurnOff();
  bool IsOn() const { return isOn; }

 protected:
  void Start() override;

 private:
  bool isOn = false;
  float appliedHp = 1, appliedSpeed = 1;
};

}  // namespace game
