// Carries a grounded fighter along with the moving body it stands on.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace eng {
class RigidBody2D;
}

namespace game {

class BaseCharacter;

class PlayerFollowGround : public eng::Component {
 public:
  // Parts of this same fighter (this object or an ancestor): they go only when this component goes.
  BaseCharacter* data = nullptr;
  eng::Vec2 lastPos;  // the ground body's position at the previous step; zero means none
  eng::Ref<eng::RigidBody2D> lastRig;

 protected:
  void Awake() override;
  void FixedUpdate() override;
};

}  // namespace game
