// Distance joint on Box2D's distance joint: equal limits make a rod, a zero lower limit a rope.
#include "platform/physics/DistanceJoint2D.h"

#include "platform/physics/detail/PhysicsWorld.h"

namespace eng {

void DistanceJoint2D::SetDistance(float d) {
  if (!(d >= 0)) return;
  distance = d;
  autoDistance = false;
  Rebuild();
}

void DistanceJoint2D::SetAutoConfigureDistance(bool on) {
  autoDistance = on;
  Rebuild();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool on) {
  maxDistanceOnly = on;
  Rebuild();
}

b2Joint* DistanceJoint2D::Create(const detail::JointBuild& build) {
  if (autoDistance) distance = b2Distance(build.anchorA, build.anchorB);
  b2DistanceJointDef d;
  d.bodyA = build.bodyA;
  d.bodyB = build.bodyB;
  d.localAnchorA = build.bodyA->GetLocalPoint(build.anchorA);
  d.localAnchorB = build.bodyB->GetLocalPoint(build.anchorB);
  d.length = distance;
  d.minLength = maxDistanceOnly ? 0.f : distance;
  d.maxLength = distance;
  d.collideConnected = build.collideConnected;
  return build.world->CreateJoint(&d);
}

}  // namespace eng
