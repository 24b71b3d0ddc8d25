// Bends a two-segment limb every frame so that its end node reaches its target node: the joint
// and end nodes are placed in the play plane by the two-bone solver, the root stays put.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace eng {

class Object;

class LimbIK : public Component {
 public:
  Ref<Object> root, joint, end, target;  // shoulder, elbow, hand and where the hand should be
  float upperLength = 0.3f, lowerLength = 0.3f;
  // The joint bends toward root + pole (world offset): down for elbows, forward for knees.
  Vec2 pole{0, -1};
  // A target out of reach stretches the limb to it instead of leaving the end short of it.
  bool stretch = false;

  // Places the joint and end nodes now.
  void Solve();

 protected:
  // After the frame's motion and before the limb renderers read the nodes.
  int ExecutionOrder() const override { return 100; }
  void LateUpdate() override { Solve(); }
};

}  // namespace eng
