// The stun an attack object delivers.
#include "fighter/StunPlayer.h"

#include "fighter/CharacterStatModifiers.h"
#include "fighter/Player.h"
#include "fighter/StunHandler.h"
#include "platform/core/Object.h"
#include "weapons/SpawnedAttack.h"

namespace game {

// Start reads the stun length from the spawner's stats, keeping the preset time if there are none,
// and Go hands it to the victim's StunHandler.
void StunPlayer::Start() {
  spawnedAttack = Get<SpawnedAttack>();
  if (spawnedAttack) {
    if (BaseCharacter* owner = spawnedAttack->spawner.Get(); owner && owner->stats) time = owner->stats->stunTime;
  }
}

void StunPlayer::Go() {
  // A target set beforehand wins over the parent lookup.
  if (!target) target = GetInParent<Player>();
  if (Player* victim = target.Get(); victim && victim->stunHandler) victim->stunHandler->AddStun(time);
}

}  // namespace game
