// Edge collider shapes: one two-sided segment per pair of neighbouring points.
#include "platform/physics/EdgeCollider2D.h"

#include "platform/physics/detail/ShapeBuilder.h"

namespace eng {

void EdgeCollider2D::SetPoints(std::vector<Vec2> p) {
  points = std::move(p);
  ShapeChanged();
}

void EdgeCollider2D::BuildShapes(detail::ShapeBuilder& builder) const {
  for (size_t i = 0; i + 1 < points.size(); ++i) builder.AddEdge(points[i] + Offset(), points[i + 1] + Offset());
}

}  // namespace eng
