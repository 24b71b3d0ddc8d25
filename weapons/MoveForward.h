// Pushes its object along the depth axis once, so it draws in front of or behind the play plane.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace game {

class MoveForward : public eng::Component {
 public:
  float amount = 3;

 protected:
  void Start() override { GetTransform().Translate({0, 0, amount}); }
};

}  // namespace game
