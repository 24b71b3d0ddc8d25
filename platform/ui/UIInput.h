// Pointer routing for the UI: hit tests against visible interactive widgets, per-pointer
// press tracking (multi-touch) and the hand-over of a drag to a scroll view. The app feeds
// it from its input events; tests and the test driver feed it directly.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector.h"
#include "platform/ui/UIWidget.h"

namespace eng {

class World;

// Anything a pointer can press (buttons, scroll views). It is hit-tested through the rect of
// its HitWidget and receives the pointer events UIInput routes to it.
class UIInteractive : public Component {
 public:
  // On this object, else the first active widget below it.
  virtual UIWidget* HitWidget() const;
  // False: still hit (it blocks what lies beneath) but it does not react.
  virtual bool AcceptsInput() const { return true; }

 protected:
  friend class UIInput;
  virtual void OnPointerDown(int /*pointerId*/) {}
  // `over`: the pointer was released over this widget's rect.
  virtual void OnPointerUp(int /*pointerId*/, bool /*over*/) {}
  // The pointer was taken over by a scroll view: the press ends without a click.
  virtual void OnPointerCancel(int /*pointerId*/) {}
};

class UIInput {
 public:
  // How far (logical px, along the list's axis) a press on a scroll view's child may move
  // before the scroll view takes the pointer.
  static constexpr float kDragThreshold = 10;

  // Positions are logical screen pixels, origin top-left. These act on World::Current().
  static void PointerDown(int pointerId, Vec2 logicalTopLeft);
  static void PointerMove(int pointerId, Vec2 logicalTopLeft);
  static void PointerUp(int pointerId, Vec2 logicalTopLeft);
  // Ends every held press without clicks (focus lost, scene switch).
  static void CancelAll();
  // True while the pointer is held on an interactive widget: game input should ignore it.
  static bool IsPointerCaptured(int pointerId);

  // The topmost interactive widget at a point (depth, then hierarchy order), disabled
  // buttons included since they still cover what lies beneath; nullptr when none.
  static UIInteractive* HitTest(World& world, Vec2 logicalTopLeft);
  // Visible widgets of every UIRoot in draw order: ascending depth, ties in hierarchy order.
  // `out` is cleared first; reuse it to avoid allocating.
  static void CollectDrawOrder(World& world, std::vector<UIWidget*>& out);
  // The part of a widget's window rect a pointer can reach: clipped by masking ancestors and
  // by the viewport of any scroll view it sits in. Empty (w or h 0) when clipped away.
  static Rect ReachableRect(const UIWidget& widget);

 private:
  struct PointerSlot;
  static std::vector<PointerSlot>& Slots();
  static PointerSlot* FindSlot(int pointerId);
  static void RemoveSlot(int pointerId);
  static void Cancel(PointerSlot& slot);
};

}  // namespace eng
