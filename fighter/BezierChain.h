// Lays a chain of limb segments along the quadratic Bézier of three nodes (arms and legs alike).
#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace eng {
class Object;
}

namespace game {

struct BezierChain {
  // Places the segments evenly from p0 to p2 (the first 64 at most), each turned along the curve:
  // one-sided at the ends, its neighbours' average inside. Returns the last curve parameter placed.
  static float Place(const std::vector<eng::Ref<eng::Object>>& segments, eng::Vec3 p0, eng::Vec3 p1, eng::Vec3 p2);
};

}  // namespace game
