// Marks the root of the UI: its subtree is laid out in reference pixels (authored on 1280x720,
// origin at the screen centre, y up; a view of another shape extends around the centre, see
// UIWidget::anchor) and drawn by the UI camera over the world.
#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace eng {

class UIRoot : public Component {
 public:
  // The authored layout's size.
  static constexpr float kWidth = 1280, kHeight = 720;

  // The first live root (active ones first), or nullptr.
  static UIRoot* Find();

  // Logical screen pixels (top-left origin, y down, the view's size) <-> UI reference pixels.
  // The root's own transform is not part of reference space: widget rects are measured
  // relative to it, so these depend only on the point and the view's size.
  static Vec2 ScreenToReference(Vec2 logicalTopLeft);
  static Vec2 ReferenceToScreen(Vec2 reference);
};

}  // namespace eng
