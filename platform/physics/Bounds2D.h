// Axis-aligned box in world units, as reported by Collider2D::Bounds().
#pragma once
#include "platform/math/Vector.h"

namespace eng {

struct Bounds2D {
  Vec2 min, max;

  Vec2 Center() const { return (min + max) * 0.5f; }
  Vec2 Size() const { return max - min; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

}  // namespace eng
