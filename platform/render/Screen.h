// The fixed logical view: the game always draws 1280x720 "screen pixels", letterboxed into
// whatever window or phone screen it runs on.
#pragma once
#include "platform/math/Vector.h"
#include "platform/ui/UIWidget.h"

namespace eng {

struct Screen {
  static constexpr int kLogicalWidth = 1280, kLogicalHeight = 720;
  static int Width() { return kLogicalWidth; }
  static int Height() { return kLogicalHeight; }
};

// Where the 16:9 logical view sits inside a target of another size (window points or
// output pixels): the largest centred rect of the right shape, bars on the other axis.
struct Letterbox {
  float scale = 1, offsetX = 0, offsetY = 0;

  static Letterbox Fit(float targetWidth, float targetHeight);
  // Target pixels (top-left origin) -> logical pixels (top-left origin). Points in the
  // bars map outside 0..1280 x 0..720; callers decide whether that counts as a touch.
  Vec2 TargetToLogical(Vec2 p) const { return {(p.x - offsetX) / scale, (p.y - offsetY) / scale}; }
  Vec2 LogicalToTarget(Vec2 p) const { return {p.x * scale + offsetX, p.y * scale + offsetY}; }
  // The view's rect in target pixels (top-left origin).
  Rect Viewport() const { return {offsetX, offsetY, Screen::kLogicalWidth * scale, Screen::kLogicalHeight * scale}; }
};

}  // namespace eng
