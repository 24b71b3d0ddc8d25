// Springs a part of the weapon between its left-facing and right-facing pose, so a weapon that
// changes hands swings its parts over instead of snapping.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace eng {
class SpriteRenderer;
}

namespace game {

class Holdable;

class RightLeftMirrorSpring : public eng::Component {
 public:
  eng::Vec3 leftPos, rightPos;
  float leftRot = 0, rightRot = 0;
  eng::Vec3 posVel;
  float rotVel = 0;
  float drag = 25;
  float spring = 25;
  eng::Ref<Holdable> holdable;
  float currentRot = 0;
  eng::Ref<eng::SpriteRenderer> sr;
  bool notChangeAngle = false;

  void Step(float dt);

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
