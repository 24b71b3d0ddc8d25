// Circle collider shapes.
#include "platform/physics/CircleCollider2D.h"

#include "platform/physics/detail/ShapeBuilder.h"

namespace eng {

// A negative or NaN radius leaves the old one in place; any other marks the shape for rebuilding.
void CircleCollider2D::SetRadius(float r) {
  if (!(r >= 0)) return;
  radius = r;
  ShapeChanged();
}

void CircleCollider2D::BuildShapes(detail::ShapeBuilder& builder) const { builder.AddCircle(Offset(), radius); }

}  // namespace eng
