// Letterbox fitting of the logical view.
#include "platform/render/Screen.h"

#include <algorithm>

namespace eng {

// Scales the view by the smaller axis ratio and centres it: 1000x1000 gives scale 0.78125, offsetY
// 218.75. Empty targets keep scale 1, sparing TargetToLogical a zero division.
Letterbox Letterbox::Fit(float targetWidth, float targetHeight) {
  Letterbox lb;
  if (targetWidth <= 0 || targetHeight <= 0) return lb;
  lb.scale = std::min(targetWidth / Screen::kLogicalWidth, targetHeight / Screen::kLogicalHeight);
  lb.offsetX = (targetWidth - Screen::kLogicalWidth * lb.scale) * 0.5f;
  lb.offsetY = (targetHeight - Screen::kLogicalHeight * lb.scale) * 0.5f;
  return lb;
}

}  // namespace eng
