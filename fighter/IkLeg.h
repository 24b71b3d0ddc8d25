// One procedural leg: keeps its foot planted on the ground while the body moves, lifts it into a
// step when the body runs or the foot trails too far, swings it along the lift and travel curves
// to the next ground point, and lets it hang below the body in the air. The limb solver bends
// the knee so the leg reaches the foot target; the leg spring reads how far each lifted foot is
// through its step.
#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Curve.h"
#include "platform/math/Vector.h"

namespace eng {
class Object;
}

namespace game {

class BaseCharacter;

class IkLeg : public eng::Component {
 public:
  BaseCharacter* data = nullptr;             // the fighter this leg belongs to; found when enabled
  float legLenth = 0;                        // leg node to foot target, measured when enabled
  eng::Ref<eng::Object> legRoot;             // the hip, placed every step
  eng::Ref<eng::Object> footTarget;          // what the limb solver reaches for
  uint32_t mask = 0;                         // ground layers
  eng::Curve upCurve;                        // foot lift over step progress
  eng::Curve forwardCurve;                   // 0 = old ground point, 1 = new one
  eng::Ref<eng::Object> moveDeltaTransform;  // predicts where the body goes (normally the body)
  float stepTime = 0;                        // progress of the current step, 0..1
  float stepSpeed = 1;                       // steps per second at scale 1
  float footDownTime = 0;                    // progress of the planted phase, 0..1
  bool footDown = true;                      // the foot is planted
  eng::Ref<IkLeg> otherLeg;
  eng::Vec2 restPosition;   // where the foot hangs in the air
  eng::Vec2 startOffset;    // foot target from the body, measured when enabled
  eng::Vec2 legRootOffset;  // hip from the body, measured when enabled
  float scale = 1;
  float prediction = 1;  // how far ahead, in body motion, the ground ray looks
  eng::Vec2 raycastPosLocal, raycastPosWorld;
  eng::Vec2 previousRaycastPosLocal, previousRaycastPosWorld;
  // The nodes those points ride on, so a foot stays put on moving ground.
  eng::Ref<eng::Object> raycastTransform, previousRaycastTransform;
  eng::Vec2 footPosition;
  eng::Vec2 deltaPos;  // smoothed horizontal motion of moveDeltaTransform per step
  eng::Vec2 lastPos;
  bool useForPanelCharacter = false;  // a menu fighter never starts a step

 protected:
  // Measured when enabled, and again at start: a leg built in code gets its nodes only after
  // it was added (and so enabled).
  void OnEnable() override;
  void Start() override { Measure(); }
  void FixedUpdate() override;

 private:
  void Measure();
  void MotionEstimate(float dt);
  void GroundRay();
  void StepTiming(float dt);
  void EndStep();
  void PlaceFoot(float dt);
  static eng::Vec2 ToWorld(const eng::Ref<eng::Object>& node, eng::Vec2 local);
};

}  // namespace game
