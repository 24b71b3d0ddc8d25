// Hooks the authored reactions to the fighter's revives.
#include "fighter/RespawnEvent.h"

#include "fighter/HealthHandler.h"
#include "platform/core/Object.h"

namespace game {

void RespawnEvent::Start() {
  // Tied to this component's life: the fighter's event drops the handler once we are gone.
  if (HealthHandler* health = GetInParent<HealthHandler>()) health->reviveAction.Add([this] { DoEvent(); }, this);
}

}  // namespace game
