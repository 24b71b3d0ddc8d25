// Finding the fighter the controller drives.
#include "ai/PlayerAI.h"

#include "fighter/BaseCharacter.h"
#include "platform/core/Object.h"

namespace game {

void PlayerAI::Awake() { data = Get<BaseCharacter>(); }

}  // namespace game
