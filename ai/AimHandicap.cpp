/*
 * Carries the aim's share from call to call, raising it instantly and lowering it linearly.
 */
#include "ai/AimHandicap.h"

#include <algorithm>

namespace game {

void AimHandicap::Follow(eng::Vec2 targetVelocity, float dt, float fullOffsetSpeed, float settleSeconds) {
  const float moving = fullOffsetSpeed > 0 ? std::min(targetVelocity.Length() / fullOffsetSpeed, 1.f) : 1.f;
  // Also keeps a zero `settleSeconds` out of the division below.
  if (moving >= share || settleSeconds <= 0) {
    share = moving;
    return;
  }
  // Share 1, dt 0.5, settleSeconds 2, target still: 0.75.
  share = std::max(moving, share - dt / settleSeconds);
}

}  // namespace game
