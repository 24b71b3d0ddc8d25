// The logical view the game draws in, in "screen pixels". Every screen is authored on the
// 1280x720 reference; a screen of another shape (from 4:3 to 21:9) gets a view that keeps the
// reference's scale and grows on one axis to fill it: wider than 16:9 adds width, narrower adds
// height. Only shapes beyond that range get bars. Safe-area insets (notches, rounded corners,
// system bars) shrink the part of the view that anchored widgets keep to.
#pragma once
#include "platform/math/Vector.h"
#include "platform/ui/UIWidget.h"

namespace eng {

// Distances in from each edge of the view, in logical pixels.
struct Insets {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Insets&) const = default;
};

struct Screen {
  static constexpr int kReferenceWidth = 1280, kReferenceHeight = 720;
  static constexpr float kNarrowestAspect = 4.f / 3, kWidestAspect = 21.f / 9;

  // The view now (the reference size until a renderer shapes it).
  static int Width();
  static int Height();
  static Vec2 Size() { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
  // The view for a target of that size (any units): the reference widened or heightened to the
  // target's shape, clamped to kNarrowestAspect..kWidestAspect. Returns {Width, Height}.
  static Vec2 ViewFor(float targetWidth, float targetHeight);
  // Makes ViewFor(target) the view; a target with no area gives the reference.
  static void FitTo(float targetWidth, float targetHeight);
  // Back to the reference view without insets.
  static void Reset();

  // The platform's safe-area insets in logical pixels (negative values count as 0).
  static void SetSafeInsets(Insets insets);
  static Insets SafeInsets();
  // The view less the insets, in logical pixels, origin top-left.
  static Rect SafeRect();

  // How far a widget authored on the reference moves with the view when it is anchored at
  // `anchor` ((-1,-1) the bottom-left corner, (0,0) the centre, (1,1) the top-right; values in
  // between blend), in reference pixels (y up): an anchored widget keeps its authored distance
  // from its edge of the safe rect. The centre (0 on an axis) never moves on that axis.
  static Vec2 AnchorShift(Vec2 anchor);
  // Changes whenever the view or the insets change.
  static unsigned Version();
};

// Where the logical view sits inside a target of another size (window points or output
// pixels): the largest centred rect of the view's shape, bars on the other axis (none when the
// view was fitted to that target, within the aspect range).
struct Letterbox {
  float scale = 1, offsetX = 0, offsetY = 0;

  static Letterbox Fit(float targetWidth, float targetHeight);
  // Target pixels (top-left origin) -> logical pixels (top-left origin). Points in the bars map
  // outside the view; callers decide whether that counts as a touch.
  Vec2 TargetToLogical(Vec2 p) const { return {(p.x - offsetX) / scale, (p.y - offsetY) / scale}; }
  Vec2 LogicalToTarget(Vec2 p) const { return {p.x * scale + offsetX, p.y * scale + offsetY}; }
  // The view's rect in target pixels (top-left origin).
  Rect Viewport() const { return {offsetX, offsetY, Screen::Width() * scale, Screen::Height() * scale}; }
};

}  // namespace eng
