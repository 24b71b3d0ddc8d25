// Base of every UI element: a sized, pivoted rectangle under a UIRoot with a colour, an
// alpha that dims its subtree and a depth that orders drawing. Behaviour widgets (buttons,
// grids, scroll views) build on it; the visual kinds (label, sprite, fill, mask) draw.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix.h"
#include "platform/math/Vector.h"

namespace eng {

class UIRoot;
class UIDrawContext;

// Axis-aligned rectangle: (x, y) is the minimum corner of the space it is expressed in
// (bottom-left in reference space, top-left in window space).
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(Vec2 p) const;  // edges included
  bool Overlaps(const Rect& o) const;
  Rect Intersect(const Rect& o) const;  // empty (w = h = 0) when they do not overlap
  Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  Vec2 Min() const { return {x, y}; }
  Vec2 Max() const { return {x + w, y + h}; }
  bool operator==(const Rect&) const = default;
};

class UIWidget : public Component {
 public:
  float width = 100, height = 100;  // reference pixels, before transform scale
  // Fraction of the rect the transform's origin sits at: (0,0) bottom-left, (1,1) top-right.
  Vec2 pivot{0.5f, 0.5f};
  int depth = 0;  // draw order among widgets; higher draws on top; ties by hierarchy order
  Color color = Color::White();
  float alpha = 1;  // multiplied down the hierarchy (a widget's alpha dims its children)
  // Where on the screen the widget's authored place is kept from: (0,0) the centre (it stays
  // centred), (-1,1) the top-left corner, (1,0) the right edge, ... A view wider or taller than
  // the 1280x720 reference moves an anchored widget and its subtree with its corner or edge, and
  // the safe-area insets push it in (Screen::AnchorShift). Like alpha, the anchor of an object's
  // first widget is the one that counts, for every widget of the object.
  Vec2 anchor{0, 0};
  // Per axis, 1 grows the widget by what the view has beyond the reference on that axis (a
  // backdrop or a dimming sheet that must cover the whole screen); 0 keeps the authored size.
  Vec2 stretch{0, 0};

  // Own alpha times every ancestor widget's alpha.
  float FinalAlpha() const;
  // Colour with FinalAlpha folded into its alpha: what the renderer tints with.
  Color FinalColor() const;
  // The local rect around the pivot, in the widget's own reference pixels (before scale),
  // grown by `stretch`.
  Rect LocalRect() const;
  // Axis-aligned bounds in UI reference pixels (origin centre, y up) after the transform
  // chain up to the UIRoot.
  Rect ReferenceRect() const;
  // The same in logical screen pixels, origin top-left (the view's size): hit tests, dumps.
  Rect WindowRect() const;
  // Any rect of the widget's own space (a part of it) in reference or screen pixels.
  Rect ReferenceRectOf(Rect local) const;
  Rect WindowRectOf(Rect local) const;
  // Widget space -> reference space (the transform chain relative to the UIRoot, moved by the
  // anchors of the widget and its ancestors).
  Matrix34 ReferenceMatrix() const;
  // Active, enabled, final alpha above 0.001 and under a UIRoot.
  bool IsVisible() const;
  UIRoot* Root() const;
  // Sets width and height together.
  void SetSize(Vec2 size) {
    width = size.x;
    height = size.y;
  }
  Vec2 Size() const { return {width, height}; }

  // Shown by the widget dump; labels return their text.
  virtual std::string Text() const { return {}; }

  // Called by the renderer for visible widgets in draw order; the base draws nothing.
  virtual void Draw(UIDrawContext&) {}
  // A mask clips its descendants to its WindowRect.
  virtual bool ClipsChildren() const { return false; }
};

}  // namespace eng
