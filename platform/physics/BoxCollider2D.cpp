// Box collider shapes.
#include "platform/physics/BoxCollider2D.h"

#include "platform/physics/detail/ShapeBuilder.h"

namespace eng {

// A non-finite size or a negative or NaN edge radius changes nothing; accepted values flag the
// shapes, which BuildShapes emits with the offset.
void BoxCollider2D::SetSize(Vec2 s) {
  if (!detail::IsFinite(s)) return;
  size = s;
  ShapeChanged();
}

void BoxCollider2D::SetEdgeRadius(float r) {
  if (!(r >= 0)) return;
  edgeRadius = r;
  ShapeChanged();
}

void BoxCollider2D::BuildShapes(detail::ShapeBuilder& builder) const { builder.AddBox(Offset(), size, edgeRadius); }

}  // namespace eng
