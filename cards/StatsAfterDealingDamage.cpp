// The after-damage bonus.
#include "cards/StatsAfterDealingDamage.h"

#include "fighter/BaseCharacter.h"
#include "fighter/CharacterStatModifiers.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace game {

// Raises the fighter's health, speed and jump while its last damage dealt is recent enough, and
// takes the rise back afterwards. Start claims the one slot on the fighter; a later copy adds its
// Add values to the holder and destroys itself. Update then acts only when the state changes.
void StatsAfterDealingDamage::Start() {
  data = GetInParent<BaseCharacter>();
  BaseCharacter* d = data.Get();
  if (!d) return;
  if (StatsAfterDealingDamage* first = d->statsAfterDealingDamage.Get(); first && first != this) {
    first->movementSpeedMultiplier += movementSpeedAddMultiplier;
    first->hpMultiplier += hpAddMultiplier;
    GetWorld().Destroy(GetObject());
    return;
  }
  d->statsAfterDealingDamage = this;
}

void StatsAfterDealingDamage::Update() {
  BaseCharacter* d = data.Get();
  if (!d || !d->stats) return;
  CharacterStatModifiers& s = *d->stats;
  const bool on = s.sinceDealtDamage < duration;
  if (on == isOn) return;
  isOn = on;
  if (on) {
    // The factors are saved because the multipliers may grow meanwhile: health 100 at 1.5 becomes
    // 150, and dividing by the saved 1.5 restores 100 even if hpMultiplier is now 1.8.
    appliedHp = hpMultiplier;
    appliedSpeed = movementSpeedMultiplier;
    appliedJump = jumpMultiplier;
    d->health *= appliedHp;
    d->maxHealth *= appliedHp;
    s.movementSpeed *= appliedSpeed;
    s.jump *= appliedJump;
    s.ConfigureMassAndSize();
    startEvent.Invoke();
  } else {
    // A factor of 0 was authored as "no change"; dividing by it would poison the stat.
    if (appliedHp != 0) {
      d->health /= appliedHp;
      d->maxHealth /= appliedHp;
    }
    if (appliedSpeed != 0) s.movementSpeed /= appliedSpeed;
    if (appliedJump != 0) s.jump /= appliedJump;
    appliedHp = appliedSpeed = appliedJump = 1;
    s.ConfigureMassAndSize();
    endEvent.Invoke();
  }
}

}  // namespace game
