// Capsule collider shapes: a box between two circles, exact for rays and contacts alike.
#include "platform/physics/CapsuleCollider2D.h"

#include <cmath>

#include "platform/physics/detail/ShapeBuilder.h"

namespace eng {

void CapsuleCollider2D::SetSize(Vec2 s) {
  if (!detail::IsFinite(s)) return;
  size = s;
  ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D d) {
  direction = d;
  ShapeChanged();
}

void CapsuleCollider2D::BuildShapes(detail::ShapeBuilder& builder) const {
  bool vertical = direction == CapsuleDirection2D::Vertical;
  float across = std::fabs(vertical ? size.x : size.y);
  float along = std::fabs(vertical ? size.y : size.x);
  float r = across * 0.5f;
  float straight = along - across;
  // Shorter than it is wide: just the round cap.
  if (straight <= 0) {
    builder.AddCircle(Offset(), r);
    return;
  }
  Vec2 axis = vertical ? Vec2{0, straight * 0.5f} : Vec2{straight * 0.5f, 0};
  builder.AddBox(Offset(), vertical ? Vec2{across, straight} : Vec2{straight, across});
  builder.AddCircle(Offset() + axis, r);
  builder.AddCircle(Offset() - axis, r);
}

}  // namespace eng
