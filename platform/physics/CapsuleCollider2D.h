// A capsule collider: a box capped by two half circles along its long axis. The size is the
// whole outline; the caps' diameter is the short side.
#pragma once
#include "platform/physics/Collider2D.h"

namespace eng {

enum class CapsuleDirection2D { Vertical, Horizontal };

class CapsuleCollider2D : public Collider2D {
 public:
  explicit CapsuleCollider2D(Vec2 size = {0.5f, 1}, CapsuleDirection2D direction = CapsuleDirection2D::Vertical)
      : size(size), direction(direction) {}

  Vec2 Size() const { return size; }
  void SetSize(Vec2 s);
  CapsuleDirection2D Direction() const { return direction; }
  void SetDirection(CapsuleDirection2D d);

 protected:
  void BuildShapes(detail::ShapeBuilder& builder) const override;

 private:
  Vec2 size;
  CapsuleDirection2D direction;
};

}  // namespace eng
