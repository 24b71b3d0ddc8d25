// The per-frame part of a fighter's card stats: attack speed product, time since it last dealt
// damage, and the two decaying slow components.
#include "fighter/CharacterStatModifiers.h"

#include <algorithm>

#include "common/TimeHandler.h"
#include "fighter/BaseCharacter.h"
#include "fighter/DealtDamageEffect.h"
#include "fighter/HealthHandler.h"
#include "platform/core/Object.h"

namespace game {

void CharacterStatModifiers::Start() { data = GetInParent<BaseCharacter>(); }

void CharacterStatModifiers::Update() {
  // A card's own record sits on no fighter and has nothing to decay.
  if (!data) return;
  const float dt = TimeHandler::deltaTime;
  attackSpeedMultiplier = tasteOfBloodSpeed * rageSpeed;
  sinceDealtDamage = data->isPlaying ? sinceDealtDamage + dt : 100.f;
  slow = std::max(slowSlow, fastSlow);
  if (slowSlow > 0) slowSlow = std::clamp(slowSlow - 0.3f * dt, 0.f, 1.f);
  if (fastSlow > 0) fastSlow = std::clamp(fastSlow - 2.f * dt, 0.f, 1.f);
}

void CharacterStatModifiers::DealtDamage(eng::Vec2 damage, bool selfDamage, BaseCharacter* damagedPlayer) {
  if (!data) data = GetInParent<BaseCharacter>();
  if (lifeSteal != 0 && !selfDamage && data && data->healthHandler)
    data->healthHandler->Heal(damage.Length() * lifeSteal);
  DealtDamageAction.Invoke(damage, selfDamage);
  if (damagedPlayer && data) data->lastDamagedPlayer = damagedPlayer;
  if (!selfDamage) sinceDealtDamage = 0;
  for (const auto& e : dealtDamageEffects) {
    if (DealtDamageEffect* hook = e.Get()) hook->DealtDamage(damage, selfDamage, damagedPlayer);
  }
}

}  // namespace game
