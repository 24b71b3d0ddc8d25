// Hinge joint on Box2D's revolute joint. Box2D measures body B against body A; this body is A
// (so the connected end is Box2D's anchor B), hence the sign flips on angles and the motor.
#include "platform/physics/HingeJoint2D.h"

#include "platform/math/MathUtil.h"
#include "platform/physics/detail/PhysicsWorld.h"

namespace eng {

void HingeJoint2D::SetLimits(bool on, float lowerDeg, float upperDeg) {
  useLimits = on;
  lowerAngle = std::min(lowerDeg, upperDeg);
  upperAngle = std::max(lowerDeg, upperDeg);
  if (auto* j = static_cast<b2RevoluteJoint*>(Handle())) {
    j->EnableLimit(on);
    j->SetLimits(-upperAngle * kDeg2Rad, -lowerAngle * kDeg2Rad);
  }
}

void HingeJoint2D::SetMotor(bool on, float speedDegPerSec, float maxTorque) {
  useMotor = on;
  motorSpeed = speedDegPerSec;
  maxMotorTorque = maxTorque;
  if (auto* j = static_cast<b2RevoluteJoint*>(Handle())) {
    j->EnableMotor(on);
    j->SetMotorSpeed(-motorSpeed * kDeg2Rad);
    j->SetMaxMotorTorque(maxMotorTorque);
  }
}

float HingeJoint2D::JointAngle() const {
  auto* j = static_cast<b2RevoluteJoint*>(Handle());
  return j ? -j->GetJointAngle() * kRad2Deg : 0.f;
}

float HingeJoint2D::JointSpeed() const {
  auto* j = static_cast<b2RevoluteJoint*>(Handle());
  return j ? -j->GetJointSpeed() * kRad2Deg : 0.f;
}

b2Joint* HingeJoint2D::Create(const detail::JointBuild& build) {
  b2RevoluteJointDef d;
  d.bodyA = build.bodyA;
  d.bodyB = build.bodyB;
  d.localAnchorA = build.bodyA->GetLocalPoint(build.anchorA);
  d.localAnchorB = build.bodyB->GetLocalPoint(build.anchorB);
  d.referenceAngle = build.bodyB->GetAngle() - build.bodyA->GetAngle();
  d.collideConnected = build.collideConnected;
  d.enableLimit = useLimits;
  d.lowerAngle = -upperAngle * kDeg2Rad;
  d.upperAngle = -lowerAngle * kDeg2Rad;
  d.enableMotor = useMotor;
  d.motorSpeed = -motorSpeed * kDeg2Rad;
  d.maxMotorTorque = maxMotorTorque;
  return build.world->CreateJoint(&d);
}

}  // namespace eng
