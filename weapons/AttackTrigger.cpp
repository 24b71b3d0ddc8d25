/*
 * Start looks up the held gun once and subscribes to both its projectile and attack actions. Each
 * handler reads triggerOnEveryShot when called, so changing the flag later switches which one
 * fires triggerEvent.
 */
#include "weapons/AttackTrigger.h"

#include "fighter/BaseCharacter.h"
#include "fighter/Holdable.h"
#include "fighter/Holding.h"
#include "platform/core/Object.h"
#include "weapons/Gun.h"

namespace game {

void AttackTrigger::Start() {
  if (!data) data = GetInParent<BaseCharacter>();
  BaseCharacter* d = data.Get();
  Holdable* h = d && d->holding ? d->holding->holdable.Get() : nullptr;
  Gun* g = h ? h->GetObject().Get<Gun>() : nullptr;
  if (!g) return;
  gun = g;
  shootSub = g->ShootPojectileAction.Add(
      [this](eng::Object&) {
        if (triggerOnEveryShot) triggerEvent.Invoke();
      },
      this);
  attackSub = g->AddAttackAction(
      [this] {
        if (!triggerOnEveryShot) triggerEvent.Invoke();
      },
      this);
}

void AttackTrigger::OnDestroy() {
  // Null when Start found no gun, so there are no subscriptions to remove.
  if (Gun* g = gun.Get()) {
    g->ShootPojectileAction.Remove(shootSub);
    g->RemoveAttackAction(attackSub);
  }
}

}  // namespace game
