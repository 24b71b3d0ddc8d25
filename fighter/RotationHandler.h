// A spring that keeps a body upright: torque toward world up, stopped during a time stop.
#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace game {

class PlayerVelocity;

class RotationHandler : public eng::Component {
 public:
  PlayerVelocity* rig = nullptr;  // on this fighter
  float torque = 0;

  // The torque for an object whose up axis is `up`: signed by the turn back to world up.
  float TorqueFor(eng::Vec3 up) const;

 protected:
  void Awake() override;
  void FixedUpdate() override;
};

}  // namespace game
