// Lays a chain of limb segments along the quadratic Bézier of three nodes (arms and legs alike).
#pragma once
#include <optional>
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
  // The same along the curve of three nodes' positions (a limb's start, bend and end), when all
  // three still exist and there are two segments or more; otherwise nothing is placed.
  static std::optional<float> Place(const std::vector<eng::Ref<eng::Object>>& segments,
                                    const eng::Ref<eng::Object>& start, const eng::Ref<eng::Object>& mid,
                                    const eng::Ref<eng::Object>& end);
};

}  // namespace game
