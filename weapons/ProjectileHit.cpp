// The hit order: shake, block and character feedback, relocation, surfaces, blocks, slow,
// damage, push, game feel and spawns, hit effects, then the end of the projectile.
#include "weapons/ProjectileHit.h"

#include <algorithm>

#include "common/TimeHandler.h"
#include "feel/CameraShake.h"
#include "feel/GamefeelManager.h"
#include "feel/ImpactSparks.h"
#include "fighter/BaseCharacter.h"
#include "fighter/Block.h"
#include "fighter/CharacterStatModifiers.h"
#include "fighter/FighterTuning.h"
#include "fighter/HealthHandler.h"
#include "fighter/PlayerVelocity.h"
#include "platform/core/Object.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleEffect.h"
#include "weapons/BulletHitSound.h"
#include "weapons/MoveTransform.h"
#include "weapons/ProjectileHitSurface.h"
#include "weapons/RayHitDrill.h"
#include "weapons/RayHitEffect.h"
#include "weapons/SpawnedAttack.h"

namespace game {

namespace {

eng::Vec2 Forward2(const eng::Transform& t) { return t.Forward().xy(); }

void PlayHitSound(eng::World& world, const std::string& tmpl, eng::Vec2 at, bool wall) {
  if (tmpl.empty() || !eng::Templates::Has(tmpl)) return;
  eng::Object& o = world.Instantiate(tmpl, eng::Vec3{at, 0});
  if (auto* s = o.Get<BulletHitSound>()) s->PlaySound(wall);
}

}  // namespace

void ProjectileHit::Start() {
  move = Get<MoveTransform>();
  for (RayHitEffect* e : GetObject().GetAllInChildren<RayHitEffect>(true)) effects.emplace_back(e);
  // Higher priorities run first, and equal ones keep the order in which they were gathered. DoHit
  // depends on this order, since an effect can end the hit before the later ones run.
  std::stable_sort(effects.begin(), effects.end(),
                   [](const eng::Ref<RayHitEffect>& a, const eng::Ref<RayHitEffect>& b) {
                     return a.Get()->priority > b.Get()->priority;
                   });
  spawnedAttack = Get<SpawnedAttack>();
  SpawnedAttack* sa = spawnedAttack.Get();
  // The spawner only fills in for a missing owner, and must do so before the hold below, which
  // needs the shooter.
  if (sa && !ownPlayer) ownPlayer = sa->spawner;
  // Holding the shooter keeps a fresh shot from hitting its own fighter for holdPlayerFor seconds;
  // fullSelfDamage skips that grace.
  if (BaseCharacter* shooter = ownPlayer.Get(); shooter && !fullSelfDamage) AddPlayerToHeld(shooter->healthHandler);
  if (sa) {
    if (BaseCharacter* spawner = sa->spawner.Get()) {
      const float fm = spawner->stats ? spawner->stats->forceMultiplier : 0.f;
      // Knockback grows with the square of the damage, up to a cap: the level growth of damage
      // is for health, not for how far a fighter flies.
      const float d = std::min(damage, FighterTuning::Shared().knockbackDamageCap) / 55;
      // With damage 110, a cap of at least that and a forceMultiplier of 0.5, d is 2 and force
      // grows by 4 * 1.5 = 6. Damage of 55 with no multiplier leaves it unchanged.
      force *= d * d * (fm + 1);
    }
  }
}

void ProjectileHit::Update() { sinceReflect += TimeHandler::DeltaTime(); }

bool ProjectileHit::IsHeld(const HealthHandler* health) const {
  return std::any_of(playersHit.begin(), playersHit.end(),
                     [health](const eng::Ref<HealthHandler>& h) { return h.Get() == health; });
}

void ProjectileHit::AddPlayerToHeld(HealthHandler* health) {
  if (!health) return;
  StartTask(HoldPlayer(health));
}

// The list may name a fighter twice when holds overlap. Each hold removes one entry when its time
// is up, so the fighter stays held until the last hold ends. The Ref parameter lets the fighter be
// destroyed during the wait.
eng::Task ProjectileHit::HoldPlayer(eng::Ref<HealthHandler> health) {
  playersHit.push_back(health);
  co_await eng::Seconds{holdPlayerFor};
  // Only this hold's entry goes; a later hold of the same fighter keeps its own.
  auto it = std::find_if(playersHit.begin(), playersHit.end(),
                         [&](const eng::Ref<HealthHandler>& h) { return h.Get() == health.Get(); });
  if (it != playersHit.end()) playersHit.erase(it);
}

// Entries whose fighter is gone are dropped as well. Without a shooter, own is null and only those
// go.
void ProjectileHit::RemoveOwnPlayerFromPlayersHit() {
  const BaseCharacter* shooter = ownPlayer.Get();
  const HealthHandler* own = shooter ? shooter->healthHandler : nullptr;
  std::erase_if(playersHit, [own](const eng::Ref<HealthHandler>& h) { return !h || h.Get() == own; });
}

// A held fighter is ignored entirely, without feedback or damage. Any other is held from this hit
// on, blocked or not, so that repeated contacts do not count again at once. Whether the hit was
// blocked is settled here and passed to DoHit.
void ProjectileHit::Hit(const HitInfo& hit, bool) {
  HealthHandler* target = hit.transform ? hit.transform->GetObject().Get<HealthHandler>() : nullptr;
  bool wasBlocked = false;
  if (target) {
    if (IsHeld(target)) return;
    wasBlocked = target->data && target->data->block && target->data->block->IsBlocking();
    AddPlayerToHeld(target);
  }
  const MoveTransform* m = move.Get();
  DoHit(hit, m ? m->velocity.xy() : eng::Vec2{}, 0, 0, wasBlocked);
}

// Works through one accepted hit, with several early ways out. A stopping surface, a block or an
// effect that demands an immediate return leaves without calling End, so the hit callbacks and the
// death event stay silent on those paths.
void ProjectileHit::DoHit(const HitInfo& hit, eng::Vec2 vel, int, int, bool wasBlocked) {
  CameraShake::ShakeScene(-vel);
  eng::Object& self = GetObject();
  eng::World& world = GetWorld();
  eng::Transform& tr = GetTransform();
  const eng::Object* hitObj = hit.collider ? &hit.collider->GetObject() : nullptr;
  // A shot carrying a RayHitDrill gets no block sound or effect.
  if (hitObj && hitObj->CompareTag("Block") && !hitBlockFx.empty() && !self.GetInChildren<RayHitDrill>(true)) {
    PlayHitSound(world, soundHitTemplate, hit.point, true);
    if (eng::Templates::Has(hitBlockFx)) {
      eng::Object& fx = world.Instantiate(hitBlockFx, eng::Vec3{hit.point, 0});
      fx.GetTransform().PointUpAlong(eng::Vec3{hit.normal, 0});
      if (auto* p = fx.GetInChildren<eng::ParticleEffect>(true)) p->Play();
    }
  }
  if (hitObj && hitObj->CompareTag("Player") && hitCharacterFx) PlayHitSound(world, soundHitTemplate, hit.point, false);
  if (MoveTransform* m = move.Get()) m->velocity = eng::Vec3{vel, 0};
  HealthHandler* target = hit.transform ? hit.transform->GetObject().Get<HealthHandler>() : nullptr;
  if (hitObj) ImpactSparks::Play(hit.point, hit.normal, target != nullptr);
  // Moved to the contact point before surfaces, blocks and effects run, so that they find the shot
  // where it struck.
  if (isAllowedToSpawnObjects) tr.SetPosition(eng::Vec3{hit.point, 0});
  if (hitObj) {
    if (auto* surface = hitObj->Get<ProjectileHitSurface>();
        surface && surface->HitSurface(hit, self) == ProjectileHitSurface::HasToStop::HasToStop)
      return;
  }
  const eng::Vec2 forward = Forward2(tr);
  if (target) {
    if (wasBlocked) {
      // The block turns the shot; nothing of the hit itself lands.
      if (BaseCharacter* d = target->data; d && d->block)
        d->block->DoBlock(&self, tr.Forward(), eng::Vec3{hit.point, 0});
      if (destroyOnBlock) DestroyMe();
      sinceReflect = 0;
      return;
    }
    // Through the decaying component: written to `slow` itself, the next frame's recompute would
    // undo it before anything read it.
    if (movementSlow != 0 && target->stats) target->stats->RPCA_AddSlow(movementSlow, false);
  }
  PlayerVelocity* body = hit.transform ? hit.transform->GetObject().GetInParent<PlayerVelocity>() : nullptr;
  if (hitObj) {
    if (Damagable* dmg = hitObj->GetInParent<Damagable>()) {
      // The share of maximum health goes into the damage member itself, so the spawns below are
      // sized by it too: damage 55 with percentageDamage 0.25 against 100 health becomes 80.
      if (target && percentageDamage != 0) damage += target->data ? target->data->maxHealth * percentageDamage : 0;
      dmg->CallTakeDamage(forward * (damage * dealDamageMultiplierr), damage, hit.point, ownWeapon.Get(),
                          ownPlayer.Get(), true);
    }
  }
  float kick = 1;
  if (body) {
    // Light bodies take less of the push: mass 50 halves it, and 100 or more takes it in full.
    const float m = std::clamp(body->mass / 100, 0.f, 1.f);
    // An impulse against the body's motion, worth a tenth of its momentum, comes before the push.
    body->AddForce(-body->velocity * (0.1f * body->mass), ForceMode::Impulse);
    if (target) {
      kick = 3;
      if (hasControl) target->CallTakeForce(forward * (m * force), eng::ForceMode2D::Impulse, false, false, 0);
    }
  }
  // The damage and force calls above can lead to this projectile's destruction, in which case it
  // must not spawn or run effects.
  if (self.IsDestroyed()) return;
  if (isAllowedToSpawnObjects) {
    GamefeelManager::GameFeel(forward * (kick * shake));
    // The last argument is false because blocked hits have already returned.
    for (const ObjectsToSpawn& entry : objectsToSpawn)
      ObjectsToSpawn::SpawnObject(tr, hit, entry, target, damage, spawnedAttack.Get(), false);
    // A shot that flies on starts slightly off the surface instead of exactly on it.
    tr.SetPosition(eng::Vec3{hit.point + hit.normal * 0.01f, 0});
  }
  bool keep = false;
  for (const eng::Ref<RayHitEffect>& e : effects) {
    RayHitEffect* effect = e.Get();
    if (!effect) continue;
    const HasToReturn r = effect->DoHitEffect(hit);
    if (r == HasToReturn::hasToReturnNow) return;
    // Each answer overwrites the one before, so when no effect returns at once, the last one run,
    // lowest in priority, decides whether the shot flies on.
    keep = r == HasToReturn::canContinue;
  }
  if (keep) return;
  End(hit);
}

// Destruction comes last so that the callbacks still find the projectile in place.
void ProjectileHit::End(const HitInfo& hit) {
  hitAction.Invoke();
  hitActionWithData.Invoke(hit);
  deathEvent.Invoke();
  DestroyMe();
}

// The check makes repeated calls harmless, for instance when a callback in End has already
// destroyed the projectile.
void ProjectileHit::DestroyMe() {
  if (!GetObject().IsDestroyed()) GetWorld().Destroy(GetObject());
}

}  // namespace game
