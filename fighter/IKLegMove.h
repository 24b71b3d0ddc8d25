// A stepper for a leg under a physics rigid body: it follows the body's velocity instead of the
// fighter's own motion, plants the foot on the ground ahead, and swings it along the lift curve
// to the next point once the foot falls too far behind and the other leg is well into its step.
#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Curve.h"
#include "platform/math/Vector.h"

namespace eng {
class Object;
class RigidBody2D;
}  // namespace eng

namespace game {

class BaseCharacter;

class IKLegMove : public eng::Component {
 public:
  eng::Ref<eng::RigidBody2D> rig;  // among the ancestors
  bool touchesGround = false;
  eng::Ref<IKLegMove> otherLeg;
  eng::Ref<eng::Object> target;  // the foot target
  eng::Ref<eng::Object> foot;    // the foot node
  // Ground points in the space of the nodes they were found on.
  eng::Vec3 transformGroundPos, currentTransformGroundPos, previousTransformGroundPos;
  eng::Ref<eng::Object> hitTransform, currentHitTransform;
  float allowedFootDistance = 0, defaultAllowedFootDistance = 0;
  eng::Curve footCurveUp;
  float distanceToFoot = 0;
  uint32_t mask = 0;
  float animationTime = 1;
  eng::Vec3 velocity;
  BaseCharacter* data = nullptr;
  float animationLength = 0;
  bool hasLanded = false;

 protected:
  void Start() override;
  void FixedUpdate() override;

 private:
  eng::Vec3 ToWorld(const eng::Ref<eng::Object>& node, eng::Vec3 local) const;
};

}  // namespace game
