// Result of a line-of-sight test: whether the way is clear, and where it is blocked.
#pragma once
#include <limits>

#include "platform/math/Vector.h"

namespace game {

struct CanSeeInfo {
  bool canSee = true;
  eng::Vec2 hitPoint;
  float distance = std::numeric_limits<float>::infinity();
};

}  // namespace game
