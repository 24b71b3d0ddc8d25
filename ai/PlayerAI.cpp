// Finding the fighter the controller drives.
#include "ai/PlayerAI.h"

#include "fighter/BaseCharacter.h"
#include "platform/core/Object.h"

namespace game {

void PlayerAI::Awake() {
  data = Get<BaseCharacter>();
  if (!data) return;
  // Switched on when its fighter becomes a computer fighter, held still until the countdown ends.
  data->becomeAIAction.Add(
      [this] {
        SetEnabled(true);
        enableMovement = false;
      },
      this);
}

}  // namespace game
