/*
 * When the struck collider is tagged as a player, finds the shooter through the SpawnedAttack
 * above this effect and triggers that shooter's block at the contact. Its answer never asks for
 * the projectile to keep flying.
 */
#include "weapons/ProjectileHitEmpower.h"

#include "fighter/BaseCharacter.h"
#include "fighter/Block.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider2D.h"
#include "weapons/SpawnedAttack.h"

namespace game {

HasToReturn ProjectileHitEmpower::DoHitEffect(const HitInfo& hit) {
  if (hit.collider && hit.collider->GetObject().CompareTag("Player")) {
    const SpawnedAttack* sa = GetInParent<SpawnedAttack>();
    BaseCharacter* spawner = sa ? sa->spawner.Get() : nullptr;
    if (spawner && spawner->block) {
      // Set back 0.05 against the flight, so the block starts just in front of the contact.
      const eng::Vec3 at = eng::Vec3{hit.point, 0} - GetTransform().Forward() * 0.05f;
      spawner->block->DoBlockAtPosition(true, true, Block::TriggerType::Empower, at, true);
    }
  }
  done = true;
  return HasToReturn::hasToReturn;
}

}  // namespace game
