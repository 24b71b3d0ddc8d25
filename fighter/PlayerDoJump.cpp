// Forwarding to the fighter's jump.
#include "fighter/PlayerDoJump.h"

#include "fighter/PlayerJump.h"
#include "platform/core/Object.h"

namespace game {

void PlayerDoJump::Awake() { jump = GetInParent<PlayerJump>(); }

void PlayerDoJump::DoJump() {
  if (jump) jump->Jump(true, multiplier);
}

}  // namespace game
