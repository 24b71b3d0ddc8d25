// The leg spring: rays down from the feet hold the body above the ground with a spring and a
// damper, add a small bob while running, and report ground contact.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Curve.h"

namespace eng {
class Transform;
struct RaycastHit2D;
}  // namespace eng

namespace game {

class BaseCharacter;
class IkLeg;
class PlayerVelocity;

class LegRaycasters : public eng::Component {
 public:
  uint32_t mask = 0;
  float force = 0;
  float drag = 0;
  // Nodes, legs and hub of this same fighter: they go only when this component goes.
  std::vector<eng::Transform*> legCastPositions;
  eng::Curve animationCurve;  // spring over the foot's normalised height offset
  PlayerVelocity* rig = nullptr;
  BaseCharacter* data = nullptr;
  eng::Curve wobbleCurve;  // running bob over the summed step time
  eng::Curve forceCurve;   // running lift over the summed step time
  std::vector<IkLeg*> legs;
  float totalStepTime = 0;

 protected:
  void Awake() override;
  void FixedUpdate() override;

 private:
  void HitGround(const eng::Transform& castNode, const eng::RaycastHit2D& hit);
};

}  // namespace game
