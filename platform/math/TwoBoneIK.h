// Bends a two-segment limb (shoulder-elbow-hand, hip-knee-foot) so that its end reaches a target,
// in the play plane. Pure math: the caller places its own nodes from the result.
#pragma once
#include "platform/math/Vector.h"

namespace eng {

struct TwoBoneIK {
  struct Result {
    Vec2 mid;      // the joint (elbow, knee)
    Vec2 end;      // the limb's end: the target when it could be reached
    bool reached;  // false when the target lay beyond the limb's span or inside its folded reach
  };

  // `bend` picks the side of the root→target line the joint goes to: > 0 counter-clockwise
  // (left of the line), < 0 clockwise. A target out of reach gets the limb pointing straight at
  // it; one closer than the limb can fold gets the limb folded as far as it goes, along the
  // same line. A target on the root itself points the limb along +x.
  static Result Solve(Vec2 root, Vec2 target, float upper, float lower, float bend);

  // The `bend` for Solve that puts the joint on the side of the root→target line where `pole`
  // lies (a knee forward, an elbow down); +1 when the pole is on the line.
  static float BendToward(Vec2 root, Vec2 target, Vec2 pole);
};

}  // namespace eng
