// A clipped list: its first child (the content) is dragged along one axis, glides on with
// damped momentum after release, and never leaves its bounds. The viewport is the widget
// on this object (a mask widget clips the drawing; input is clipped by UIInput either way).
#pragma once
#include "platform/ui/UIInput.h"

namespace eng {

class Transform;

class UIScrollView : public UIInteractive {
 public:
  enum class Axis { Vertical, Horizontal };
  Axis axis = Axis::Vertical;
  // Momentum decay per second: speed is multiplied by exp(-damping * dt).
  float damping = 8;
  // How far one notch of the mouse wheel scrolls, reference pixels (the wheel moves a list the
  // mouse is over and nothing covers, as a finger could drag it).
  float wheelStep = 90;

  // The content pinned at the top (vertical) or left (horizontal); momentum stops. Call it
  // after filling the content (and repositioning its grid).
  void ResetPosition();
  Transform* Content() const;
  // The visible area and the content's extent (active widgets under it), reference pixels.
  Rect Viewport() const;
  Rect ContentBounds() const;
  // How far the content is scrolled from the top/left, and the furthest it can go.
  float ScrollOffset() const;
  float MaxScrollOffset() const;
  // Moves the content by `offset` along the axis (positive reveals what lies below/right),
  // clamped to the bounds; returns how far it actually moved.
  float Scroll(float offset);
  float Speed() const { return speed; }  // offset units per second
  bool IsDragging() const { return dragging; }

  // Own widget only: a child's rect must never stand in for the viewport.
  UIWidget* HitWidget() const override;

 protected:
  friend class UIInput;
  void OnPointerDown(int pointerId) override;
  void BeginDrag();
  // Follows the pointer: a logical-pixel delta (y down).
  void Drag(Vec2 logicalDelta);
  void EndDrag();
  void Update() override;
  void OnDisable() override;

 private:
  // Shifts the content in reference pixels.
  void MoveContent(Vec2 referenceDelta);
  // The topmost list under the mouse takes this frame's wheel turn.
  void ApplyWheel();

  float speed = 0;
  float pendingDrag = 0;  // offset dragged since the last frame, for the release speed
  bool dragging = false;
};

}  // namespace eng
