// A spring-driven follower that lets a body part lag behind the fighter.
#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace game {

class BaseCharacter;

class PlayerWobblePosition : public eng::Component {
 public:
  eng::Vec3 physicsPos;
  float drag = 15;
  float spring = 1000;
  float multiplier = 1;
  float prediction = 0;  // seconds of velocity to lead by
  eng::Vec3 velocity;
  // Parts of this same fighter (this object or an ancestor): they go only when this component goes.
  BaseCharacter* data = nullptr;

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace game
