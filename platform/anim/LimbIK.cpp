// The nodes keep their depth; only x and y come from the solver.
#include "platform/anim/LimbIK.h"

#include "platform/core/Object.h"
#include "platform/math/TwoBoneIK.h"

namespace eng {

// Root and target positions go into the two-bone solver, and its middle and end points come back
// as node positions; with one of the four references empty, nothing moves.
void LimbIK::Solve() {
  Object* r = root.Get();
  Object* j = joint.Get();
  Object* e = end.Get();
  Object* t = target.Get();
  if (!r || !j || !e || !t) return;
  const Vec3 from = r->GetTransform().Position();
  const Vec3 to = t->GetTransform().Position();
  const float bend = TwoBoneIK::BendToward(from.xy(), to.xy(), from.xy() + pole);
  TwoBoneIK::Result s = TwoBoneIK::Solve(from.xy(), to.xy(), upperLength, lowerLength, bend);
  // With two 0.3 segments, a target 0.8 away puts the joint at 0.4.
  if (stretch && !s.reached && (to.xy() - from.xy()).Length() > upperLength + lowerLength) {
    s.end = to.xy();
    s.mid = (from.xy() + to.xy()) * 0.5f;
  }
  j->GetTransform().SetPosition({s.mid, j->GetTransform().Position().z});
  // Follows the joint, whose move would carry a child end node along.
  e->GetTransform().SetPosition({s.end, e->GetTransform().Position().z});
}

}  // namespace eng
