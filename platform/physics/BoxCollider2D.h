// A box collider, optionally with rounded edges (the size is the box before rounding; the
// edge radius grows it outwards on every side).
#pragma once
#include "platform/physics/Collider2D.h"

namespace eng {

class BoxCollider2D : public Collider2D {
 public:
  explicit BoxCollider2D(Vec2 size = {1, 1}) : size(size) {}

  Vec2 Size() const { return size; }
  void SetSize(Vec2 s);
  float EdgeRadius() const { return edgeRadius; }
  void SetEdgeRadius(float r);

 protected:
  void BuildShapes(detail::ShapeBuilder& builder) const override;

 private:
  Vec2 size;
  float edgeRadius = 0;
};

}  // namespace eng
