/*
 * Finds the fighter it works for, then hurts the listed targets by a share of that fighter's
 * maximum health. Start must settle the owner first, since Go does nothing without one. An empty
 * target list is filled from the roster on the first Go and kept for later calls.
 */
#include "weapons/DealDamageToPlayer.h"

#include "fighter/BaseCharacter.h"
#include "fighter/HealthHandler.h"
#include "fighter/Player.h"
#include "fighter/PlayerManager.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "weapons/SpawnedAttack.h"

namespace game {

void DealDamageToPlayer::Start() {
  if (!data) {
    const SpawnedAttack* sa = GetInParent<SpawnedAttack>();
    data = sa && sa->spawner ? sa->spawner.Get() : GetInParent<BaseCharacter>();
  }
  BaseCharacter* owner = data.Get();
  if (!owner) return;
  // The owner holds a single drain; a later one hands over its count and destroys its own object,
  // so one Go carries the whole stack.
  if (DealDamageToPlayer* first = owner->dealDamageToPlayer.Get(); first && first != this) {
    first->damageAddCount += damageAddCount;
    GetWorld().Destroy(GetObject());
    return;
  }
  owner->dealDamageToPlayer = this;
}

float DealDamageToPlayer::RealDamage() const {
  const BaseCharacter* owner = data.Get();
  // With the default share of 0.02, a count of 2 and 100 maximum health this gives 4.
  return owner ? damagePercent * static_cast<float>(damageAddCount) * owner->maxHealth : 0.f;
}

void DealDamageToPlayer::Go() {
  const BaseCharacter* owner = data.Get();
  if (!owner) return;
  if (target.empty() && targetPlayer == TargetPlayer::Other) {
    if (PlayerManager* roster = PlayerManager::Instance()) {
      const Player* p = owner->GetPlayer();
      for (Player* other : roster->GetPlayersNotInID(p ? p->playerID : -1, false)) target.emplace_back(other);
    }
  }
  const float amount = RealDamage();
  for (const eng::Ref<BaseCharacter>& t : target) {
    if (BaseCharacter* c = t.Get(); c && c->healthHandler)
      c->healthHandler->TakeDamage(eng::Vec2{0, 1} * amount, amount, nullptr);
  }
}

}  // namespace game
