// Where a computer fighter aims: its target's aim point beside the body (the handicap, farther out at
// low match levels) while the target moves, settling in towards the body while the target stays
// slow, so a target that stands still is found after a moment and moving is what keeps it safe.
#pragma once
#include "platform/math/Vector.h"

namespace game {

class AimHandicap {
 public:
  // How much of the offset the aim keeps: 1 is the aim point, 0 the body.
  float Share() const { return share; }
  // A new target, or a fighter that stopped steering, starts from the whole offset.
  void Reset() { share = 1; }
  // One frame of `dt` seconds against a target moving at `targetVelocity`: the share rises at once to
  // the target's speed over `fullOffsetSpeed` (capped at 1), and sinks towards it by at most
  // 1 / `settleSeconds` a second. A `fullOffsetSpeed` of 0 keeps the whole offset.
  void Follow(eng::Vec2 targetVelocity, float dt, float fullOffsetSpeed, float settleSeconds);
  // The point between the target's `body` and its aim point `beside`, by the share.
  eng::Vec3 AimPoint(eng::Vec3 body, eng::Vec3 beside) const { return body + (beside - body) * share; }

 private:
  float share = 1;
};

}  // namespace game
