// The blast's damage rule (the off-hand's level or half the owner's gun), the circle query and
// what each thing inside it gets.
#include "weapons/Explosion.h"

#include <algorithm>

#include "fighter/BaseCharacter.h"
#include "fighter/CharacterStats.h"
#include "fighter/Damagable.h"
#include "fighter/HealthHandler.h"
#include "fighter/Player.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RigidBody2D.h"
#include "progression/GameData.h"
#include "progression/GameFollowData.h"
#include "weapons/Gun.h"
#include "weapons/SpawnedAttack.h"

namespace game {

namespace {

// The point of the collider's axis-aligned box nearest to p; a p inside the box comes back
// unchanged. For a box from (2, 0) to (4, 2) and p at (0, 1) it is (2, 1), a distance of 2.
eng::Vec2 ClosestOnBounds(const eng::Collider2D& c, eng::Vec2 p) {
  const eng::Bounds2D b = c.Bounds();
  return {std::clamp(p.x, b.min.x, b.max.x), std::clamp(p.y, b.min.y, b.max.y)};
}

int PlayerIdOf(const BaseCharacter* c) {
  const Player* p = c ? c->GetPlayer() : nullptr;
  return p ? p->playerID : -1;
}

}  // namespace

// Damage is settled before the automatic blast, which reads it. The spawner must be stamped on the
// object before this runs, or the gun's damage is not found.
void Explosion::Start() {
  spawned = Get<SpawnedAttack>();
  const SpawnedAttack* sa = spawned.Get();
  BaseCharacter* spawner = sa ? sa->spawner.Get() : nullptr;
  if (gunBlock) {
    if (const CharacterStats* stats = BaseCharacter::Stats()) {
      // Level 1 stands when there is no follow data or the off-hand id is outside the list.
      int level = 1;
      const GameFollowData* gf = GameFollowData::Instance();
      const int id = GameData::CurrentOffHandId();
      if (gf && id >= 0 && id < static_cast<int>(gf->offHandList.size()))
        level = gf->offHandList[static_cast<size_t>(id)].ItemLevel();
      damage = stats->Damage(damage, level);
    }
  } else if (const Gun* gun = spawner ? spawner->HeldGun() : nullptr) {
    // Replaces the authored damage: a gun dealing 50 gives a blast of 25 at its centre.
    damage = gun->damage * 0.5f;
  }
  // A blast with no owner (a map hazard) keeps its authored damage.
  if (autoExplode) Explode();
}

void Explosion::Explode() {
  const eng::Transform& tr = GetTransform();
  const float s = scaleRadius ? tr.LocalScale().x : 1.f;
  const float r = s * range;
  radius = r;
  // A radius of zero would also make the falloff below divide by zero.
  if (r <= 0 || !eng::Physics2D::HasCurrent()) return;
  const eng::Vec2 centre = tr.Position().xy();
  const SpawnedAttack* sa = spawned.Get();
  const BaseCharacter* spawner = sa ? sa->spawner.Get() : nullptr;
  for (eng::Collider2D* c : eng::Physics2D::OverlapCircleAll(centre, r)) {
    if (!c || c->GetObject().layer == kIgnoredLayer) continue;
    const float d = eng::Vec2::Distance(ClosestOnBounds(*c, centre), centre);
    // Falloff is linear from the centre to the rim: a distance of 0.5 in a radius of 2 gives 0.75.
    // With staticRangeMultiplier everything in the circle gets the full effect.
    const float k = staticRangeMultiplier ? 1.f : std::clamp(1 - d / r, 0.f, 1.f);
    eng::Object& o = c->GetObject();
    // Plain scenery, with neither a damageable above it nor a body to push, is passed over.
    if (!o.GetInParent<Damagable>() && !c->AttachedBody()) continue;
    // This skips just the spawner's own object; colliders on its children are left to the player
    // id test in DoExplosionEffects.
    if (ignoreTeam && spawner && &o == &spawner->GetObject()) continue;
    DoExplosionEffects(*c, k, d);
  }
}

// Applies the blast to one collider. Damageables are healed or hurt first, then fighters are
// pushed through their health handler and other things through their rigid body.
void Explosion::DoExplosionEffects(eng::Collider2D& hitCol, float rangeMultiplier, float distance) {
  const float scale = GetTransform().LocalScale().x;
  const float ds = scaleDmg ? scale : 1.f;
  const float fs = scaleForce ? scale : 1.f;
  const eng::Vec2 centre = GetTransform().Position().xy();
  const eng::Vec2 dir = ClosestOnBounds(hitCol, centre) - centre;
  const SpawnedAttack* sa = spawned.Get();
  BaseCharacter* spawner = sa ? sa->spawner.Get() : nullptr;
  Damagable* dmg = hitCol.GetObject().GetInParent<Damagable>();
  BaseCharacter* fighter = hitCol.GetObject().GetInParent<BaseCharacter>();
  if (dmg) {
    // Never the owner's side, not even with a push.
    if (fighter && spawner && PlayerIdOf(fighter) == PlayerIdOf(spawner)) return;
    // Raised before the health changes. The fighter is null when the damageable is not part of
    // one, so listeners must allow for that.
    hitPlayerAction.Invoke(fighter, rangeMultiplier);
    // Negative damage heals by its full size, without falloff or scale: -10 restores 10 anywhere
    // in the circle. Zero neither heals nor hurts, but the push below still happens.
    if (damage < 0) {
      if (fighter && fighter->healthHandler) fighter->healthHandler->Heal(-damage);
      DealHealAction.Invoke(dmg);
    } else if (damage > 0) {
      if (eng::AudioSource* a = audioSource.Get()) a->Play();
      // When the centre lies inside the target's bounds there is no direction to take, so the
      // damage points up.
      const eng::Vec2 u = dir.SqrLength() > 0 ? dir.Normalized() : eng::Vec2{0, 1};
      // The health handler reads the amount, so the falloff is applied to it as to the vector.
      const float amount = ds * damage * rangeMultiplier;
      dmg->CallTakeDamage(u * amount, amount, centre, nullptr, spawner, true);
      DealDamageAction.Invoke(dmg);
    }
  }
  if (fighter) {
    HitTargetAction.Invoke(dmg, distance);
    // Fighters are pushed just when locallySimulated is set, while loose bodies are pushed
    // regardless of it.
    if (force != 0 && locallySimulated && fighter->healthHandler)
      fighter->healthHandler->TakeForce(dir.Normalized() * (rangeMultiplier * force * fs), eng::ForceMode2D::Impulse,
                                        forceIgnoreMass, false, 0);
  } else if (eng::RigidBody2D* body = hitCol.AttachedBody()) {
    body->AddForce(dir.Normalized() * (rangeMultiplier * force * fs), eng::ForceMode2D::Impulse);
  }
}

}  // namespace game
