// An extra downward pull on a projectile that grows with its time in the air.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class MoveTransform;

class MoveTransformGravity : public eng::Component {
 public:
  float amount = 1;
  float pow = 1.5f;
  eng::Ref<MoveTransform> move;
  float counter = 0;

  void Step(float dt);

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
