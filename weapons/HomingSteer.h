// Turns the shot it rides on toward its Chase's target, a limited number of degrees per second
// of game time; switched on and off by the Chase's events.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class Chase;
class MoveTransform;

class HomingSteer : public eng::Component {
 public:
  float turnRate = 180;  // degrees per second
  eng::Ref<Chase> chase;
  eng::Ref<MoveTransform> move;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
