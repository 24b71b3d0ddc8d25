// The rotating prop.
#include "match/MapSpecialRotator.h"

#include "platform/ui/TweenRotation.h"

namespace game {

// Each start rewinds the rotation tween before playing it, while a stop only disables it; an empty
// rotator is ignored.
void MapSpecialRotator::StartRotate() {
  if (eng::TweenRotation* t = rotator.Get()) {
    t->ResetToBeginning();
    t->PlayForward();
  }
}

void MapSpecialRotator::StopRotate() {
  if (eng::TweenRotation* t = rotator.Get()) t->SetEnabled(false);
}

}  // namespace game
