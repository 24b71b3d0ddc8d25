// Marks the root of the UI: its subtree is laid out in reference pixels (1280x720, origin
// at the screen centre, y up) and drawn by the UI camera over the world.
#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace eng {

class UIRoot : public Component {
 public:
  static constexpr float kWidth = 1280, kHeight = 720;

  // The first live root (active ones first), or nullptr.
  static UIRoot* Find();

  // Logical screen pixels (top-left origin, y down, 1280x720) <-> UI reference pixels.
  // The root's own transform is not part of reference space: widget rects are measured
  // relative to it, so these stay pure functions of the point.
  static constexpr Vec2 ScreenToReference(Vec2 logicalTopLeft) {
    return {logicalTopLeft.x - kWidth * 0.5f, kHeight * 0.5f - logicalTopLeft.y};
  }
  static constexpr Vec2 ReferenceToScreen(Vec2 reference) {
    return {reference.x + kWidth * 0.5f, kHeight * 0.5f - reference.y};
  }
};

}  // namespace eng
