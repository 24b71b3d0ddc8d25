// A line collider: a chain of two-sided segments through the points (ground strips, walls).
// It has no inside, so it never contains a point and adds no mass.
#pragma once
#include <vector>

#include "platform/physics/Collider2D.h"

namespace eng {

class EdgeCollider2D : public Collider2D {
 public:
  EdgeCollider2D() = default;
  explicit EdgeCollider2D(std::vector<Vec2> points) : points(std::move(points)) {}

  const std::vector<Vec2>& Points() const { return points; }
  void SetPoints(std::vector<Vec2> p);

 protected:
  void BuildShapes(detail::ShapeBuilder& builder) const override;

 private:
  std::vector<Vec2> points;
};

}  // namespace eng
