// Switched stats.
#include "cards/ToggleStats.h"

#include "fighter/BaseCharacter.h"
#include "fighter/CharacterStatModifiers.h"
#include "platform/core/Object.h"

namespace game {

// Multiplies the fighter's health and speed when switched on and divides by the same saved factors
// when switched off.
void ToggleStats::Start() { data = GetInParent<BaseCharacter>(); }

void ToggleStats::TurnOn() {
  // TurnOn may be called before Start has run, so the fighter is looked up here too.
  if (!data) data = GetInParent<BaseCharacter>();
  BaseCharacter* d = data.Get();
  // A factor of 0 is refused because TurnOff could not divide it away again.
  if (isOn || !d || !d->stats || hpMultiplier == 0 || movementSpeedMultiplier == 0) return;
  isOn = true;
  appliedHp = hpMultiplier;
  appliedSpeed = movementSpeedMultiplier;
  d->health *= appliedHp;
  d->maxHealth *= appliedHp;
  d->stats->movementSpeed *= appliedSpeed;
  d->stats->ConfigureMassAndSize();
}

void ToggleStats::TurnOff() {
  BaseCharacter* d = data.Get();
  if (!isOn || !d || !d->stats) return;
  isOn = false;
  d->health /= appliedHp;
  d->maxHealth /= appliedHp;
  d->stats->movementSpeed /= appliedSpeed;
  d->stats->ConfigureMassAndSize();
}

}  // namespace game
