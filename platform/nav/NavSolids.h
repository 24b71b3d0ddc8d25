// The solid geometry a walk graph is built from: a list of shapes, each with a box around it and
// a point test. Plain boxes serve tests and simple scenes; `ColliderSolids` reads physics colliders.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/physics/Bounds2D.h"

namespace eng {

// Who a shape is and which state of it this is. Two equal stamps with a non-zero identity
// mean the same shape in the same place, so a rebuild may reuse the cells it found last time;
// an identity of 0 means unknown, and the shape is tested again.
struct NavStamp {
  uint64_t identity = 0;
  uint64_t version = 0;
};

class NavSolids {
 public:
  virtual ~NavSolids() = default;
  virtual size_t Count() const = 0;
  virtual Bounds2D BoundsOf(size_t i) const = 0;
  // Whether the point lies inside shape i (a point on the outline counts as inside).
  virtual bool Contains(size_t i, Vec2 point) const = 0;
  virtual NavStamp Stamp(size_t) const { return {}; }
};

// Axis-aligned boxes given by their corners.
class BoxSolids : public NavSolids {
 public:
  std::vector<Bounds2D> boxes;

  void Add(Vec2 center, Vec2 size) { boxes.push_back({center - size * 0.5f, center + size * 0.5f}); }
  size_t Count() const override { return boxes.size(); }
  Bounds2D BoundsOf(size_t i) const override { return boxes[i]; }
  bool Contains(size_t i, Vec2 p) const override { return boxes[i].Contains(p); }
};

}  // namespace eng
