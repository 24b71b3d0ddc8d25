/*
 * Measures the local x scale once, at start, so growth after that fires nothing.
 */
#include "weapons/ScaleEvent.h"

#include "platform/core/Object.h"

namespace game {

int ScaleEvent::Chosen(float scale) const {
  int best = -1;
  for (int i = 0; i < static_cast<int>(events.size()); ++i) {
    const float t = events[static_cast<size_t>(i)].threshold;
    // With thresholds 1, 2 and 3, a scale of 2 picks the 1.
    if (t <= 0 || t >= scale) continue;
    if (best < 0 || t > events[static_cast<size_t>(best)].threshold) best = i;
  }
  return best;
}

void ScaleEvent::Start() {
  const int i = Chosen(GetTransform().LocalScale().x);
  if (i >= 0) events[static_cast<size_t>(i)].scaleEvent.Invoke();
}

}  // namespace game
