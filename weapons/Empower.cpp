/*
 * Listens to three of its fighter's signals and keeps one flag between them: a block sets it, a
 * shot spends it, a revive drops it. Start makes the subscriptions and OnDestroy takes them back.
 * Update moves the shot subscription to a newly held gun and keeps the charge particles in step
 * with the flag.
 */
#include "weapons/Empower.h"

#include "fighter/BaseCharacter.h"
#include "fighter/Block.h"
#include "fighter/HealthHandler.h"
#include "platform/core/Object.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "platform/render/ParticleEffect.h"
#include "weapons/Gun.h"
#include "weapons/MoveTransform.h"
#include "weapons/ProjectileHit.h"
#include "weapons/SpawnedAttack.h"

namespace game {

void Empower::Start() {
  eng::Transform& tr = GetTransform();
  particleTransform = tr.Child(0);
  data = GetInParent<BaseCharacter>();
  for (eng::ParticleEffect* p : GetObject().GetAllInChildren<eng::ParticleEffect>(true)) parts.emplace_back(p);
  BaseCharacter* owner = data.Get();
  if (!owner) return;
  healthHandler = owner->healthHandler;
  gun = owner->HeldGun();
  // Recording the gun subscribed to below stops the first Update from subscribing again.
  lastHeld = gun;
  componentInParent = owner->block;
  if (HealthHandler* h = healthHandler.Get()) reviveSub = h->reviveAction.Add([this] { ResetEmpower(); }, this);
  if (Gun* g = gun.Get()) shotSub = g->ShootPojectileAction.Add([this](eng::Object& p) { Attack(p); }, this);
  if (game::Block* b = componentInParent.Get())
    blockSub = b->BlockAction.Add([this](game::Block::TriggerType t) { Block(static_cast<int>(t)); }, this);
}

void Empower::OnDestroy() {
  if (HealthHandler* h = healthHandler.Get()) h->reviveAction.Remove(reviveSub);
  if (Gun* g = gun.Get()) g->ShootPojectileAction.Remove(shotSub);
  if (game::Block* b = componentInParent.Get()) b->BlockAction.Remove(blockSub);
}

void Empower::FollowHeldGun() {
  BaseCharacter* owner = data.Get();
  Gun* held = owner ? owner->HeldGun() : nullptr;
  if (held == lastHeld.Get()) return;
  lastHeld = held;
  // With empty hands the old subscription stays. If the same gun comes back it is removed and
  // added anew, so a shot is never counted twice.
  if (!held) return;
  if (Gun* old = gun.Get()) old->ShootPojectileAction.Remove(shotSub);
  gun = held;
  shotSub = held->ShootPojectileAction.Add([this](eng::Object& p) { Attack(p); }, this);
}

void Empower::Block(int triggerType) {
  // Only the fighter's own use (and the never-raised None) charges it.
  if (triggerType < 2 || triggerType > 4) empowered = true;
}

void Empower::Attack(eng::Object& projectile) {
  SpawnedAttack* stamp = projectile.Get<SpawnedAttack>();
  // A projectile without the component leaves the charge unspent. Gun::BulletInit adds it before
  // raising the action.
  if (!stamp) return;
  if (empowered) {
    stamp->SetColor(empowerColor);
    // The gun has already written its stats into the projectile by now, so this multiplies the
    // final damage: 25 becomes 50 with the default factor.
    if (ProjectileHit* hit = projectile.Get<ProjectileHit>()) hit->damage *= dmgMultiplier;
    if (MoveTransform* move = projectile.Get<MoveTransform>()) move->localForce = move->localForce * speedMultiplier;
    if (!addObjectToBullet.empty() && eng::Templates::Has(addObjectToBullet)) {
      eng::Object& extra = GetWorld().Instantiate(addObjectToBullet, projectile.GetTransform().Position());
      extra.GetTransform().SetParent(&projectile.GetTransform(), true);
    }
  }
  // Cleared per projectile, so when one shot releases several only the first is empowered.
  empowered = false;
}

void Empower::Update() {
  FollowHeldGun();
  const Gun* g = gun.Get();
  if (empowered) {
    // The particles sit at the muzzle for as long as the charge lasts, so they follow the gun's
    // aim.
    if (particleTransform && g && g->shootPosition) {
      particleTransform->SetPosition(g->shootPosition->Position());
      particleTransform->SetLocalRotation(g->shootPosition->LocalRotation());
    }
    // isOn remembers what the particles were last told, so they are started and stopped once per
    // change and not every frame.
    if (!isOn) {
      for (const auto& p : parts)
        if (eng::ParticleEffect* e = p.Get()) e->Play();
      isOn = true;
    }
  } else if (isOn) {
    for (const auto& p : parts)
      if (eng::ParticleEffect* e = p.Get()) e->Stop();
    isOn = false;
  }
}

}  // namespace game
