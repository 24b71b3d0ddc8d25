// A circle collider. Under a non-uniform scale the radius follows the larger axis.
#pragma once
#include "platform/physics/Collider2D.h"

namespace eng {

class CircleCollider2D : public Collider2D {
 public:
  explicit CircleCollider2D(float radius = 0.5f) : radius(radius) {}

  float Radius() const { return radius; }
  void SetRadius(float r);

 protected:
  void BuildShapes(detail::ShapeBuilder& builder) const override;

 private:
  float radius;
};

}  // namespace eng
