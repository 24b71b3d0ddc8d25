// A pin joint: the two ends turn freely about the anchor, optionally within angle limits and
// driven by a motor. Chained on small bodies, hinges make ropes and chains.
#pragma once
#include "platform/physics/Joint2D.h"

namespace eng {

class HingeJoint2D : public Joint2D {
 public:
  bool UseLimits() const { return useLimits; }
  void SetLimits(bool on, float lowerDeg = 0, float upperDeg = 0);
  float LowerAngle() const { return lowerAngle; }
  float UpperAngle() const { return upperAngle; }
  bool UseMotor() const { return useMotor; }
  // Speed in degrees per second, counter-clockwise.
  void SetMotor(bool on, float speedDegPerSec = 0, float maxTorque = 0);
  float MotorSpeed() const { return motorSpeed; }
  float MaxMotorTorque() const { return maxMotorTorque; }

  // Angle of this body relative to the connected end since the joint was made, in degrees.
  float JointAngle() const;
  float JointSpeed() const;

 protected:
  b2Joint* Create(const detail::JointBuild& build) override;

 private:
  bool useLimits = false;
  float lowerAngle = 0, upperAngle = 0;
  bool useMotor = false;
  float motorSpeed = 0, maxMotorTorque = 0;
};

}  // namespace eng
