// One stun per hit.
#include "cards/StunOnArrival.h"

#include "fighter/StunPlayer.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace game {

// Fires the stun beside it once, if its time is positive, and destroys the object either way.
void StunOnArrival::Update() {
  if (StunPlayer* stun = Get<StunPlayer>(); stun && stun->time > 0) stun->Go();
  GetWorld().Destroy(GetObject());
}

}  // namespace game
