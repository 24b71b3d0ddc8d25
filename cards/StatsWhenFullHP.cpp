// The full-health damage bonus.
#include "cards/StatsWhenFullHP.h"

#include "fighter/BaseCharacter.h"
#include "fighter/CharacterStatModifiers.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "weapons/Gun.h"

namespace game {

void StatsWhenFullHP::Start() {
  data = GetInParent<BaseCharacter>();
  // The bonus itself adds up in the fighter's damage bonus, which one instance applies; a second
  // one applying the same total again would square it.
  if (BaseCharacter* d = data.Get()) {
    for (StatsWhenFullHP* other : d->GetObject().GetAllInChildren<StatsWhenFullHP>(true)) {
      if (other != this && other->data) {
        GetWorld().Destroy(GetObject());
        return;
      }
    }
  }
  if (BaseCharacter* d = data.Get(); d && d->stats)
    sub = d->stats->OnDamageMultiplierAction.Add([this] { Active(); }, this);
}

void StatsWhenFullHP::OnDestroy() {
  if (BaseCharacter* d = data.Get(); d && d->stats && sub) d->stats->OnDamageMultiplierAction.Remove(sub);
  Undo();
}

void StatsWhenFullHP::Undo() {
  if (Gun* g = appliedTo.Get(); g && appliedFactor != 0) g->damage /= appliedFactor;
  appliedTo.Reset();
  appliedFactor = 1;
}

void StatsWhenFullHP::Update() {
  BaseCharacter* d = data.Get();
  if (!d || !d->stats) return;
  Gun* gun = d->HeldGun();
  // The gun the factor sat on is gone: its replacement carries none of it.
  if (appliedTo.Get() != gun) {
    appliedTo.Reset();
    appliedFactor = 1;
    isOn = false;
  }
  flag = d->maxHealth > 0 && d->health / d->maxHealth >= healthThreshold;
  if (active) {
    active = false;
    isOn = !flag;
  }
  if (flag == isOn) return;
  isOn = flag;
  Undo();
  const float factor = d->stats->damageMultiplier;
  // A bonus of 0 or less would wipe out or flip the damage; it counts as no bonus.
  if (flag && gun && factor > 0) {
    gun->damage *= factor;
    appliedFactor = factor;
    appliedTo = gun;
  }
}

}  // namespace game
