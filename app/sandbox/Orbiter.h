// Moves its object round a circle (the sandbox's trail carrier).
#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace sandbox {

class Orbiter : public eng::Component {
 public:
  eng::Vec2 centre;
  float radius = 1.5f;
  float speed = 2.5f;  // radians per second

 protected:
  void Update() override;
};

}  // namespace sandbox
