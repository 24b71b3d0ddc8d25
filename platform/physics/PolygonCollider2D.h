// A polygon collider from an outline in the object's space. A convex outline of up to eight
// points is one shape; any other simple outline is cut into triangles.
#pragma once
#include <vector>

#include "platform/physics/Collider2D.h"

namespace eng {

class PolygonCollider2D : public Collider2D {
 public:
  PolygonCollider2D() = default;
  explicit PolygonCollider2D(std::vector<Vec2> points) : points(std::move(points)) {}

  const std::vector<Vec2>& Points() const { return points; }
  void SetPoints(std::vector<Vec2> p);

 protected:
  void BuildShapes(detail::ShapeBuilder& builder) const override;

 private:
  std::vector<Vec2> points;
};

}  // namespace eng
