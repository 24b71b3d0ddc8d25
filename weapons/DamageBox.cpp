/*
 * Turns a collision or trigger contact into one push and one wound for the fighter touched. Both
 * engine callbacks lead to Touch, which checks the cooldown, picks a direction, sizes the damage
 * and hands the results to the fighter's health handler and damageable. The time of the last hit
 * is shared by everything that touches the box, so one victim's hit also holds off the next
 * victim's.
 */
#include "weapons/DamageBox.h"

#include "feel/GamefeelManager.h"
#include "fighter/BaseCharacter.h"
#include "fighter/Damagable.h"
#include "fighter/HealthHandler.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Contact.h"
#include "platform/render/ParticleEffect.h"
#include "weapons/SpawnedAttack.h"

namespace game {

void DamageBox::Start() { spawned = GetInParent<SpawnedAttack>(); }

void DamageBox::OnCollisionEnter(const eng::Contact& contact) {
  if (contact.otherObject) Touch(*contact.otherObject, contact.point);
}

void DamageBox::OnTriggerEnter(eng::Collider2D& other) {
  eng::Object& o = other.GetObject();
  Touch(o, o.GetTransform().Position().xy());
}

void DamageBox::Touch(eng::Object& other, eng::Vec2 point) {
  const float now = static_cast<float>(eng::Time::time);
  if (now < time + cd) return;
  // The later choice wins: away from the box beats towards the world origin, which beats the
  // root's facing.
  eng::Vec2 dir = GetObject().Root().GetTransform().Forward().xy();
  if (towardsCenterOfMap) dir = -point.Normalized();
  if (awayFromMe) dir = (other.GetTransform().Position() - GetTransform().Position()).xy().Normalized();
  Damagable* target = other.Get<Damagable>();
  if (!target) return;
  time = now;
  BaseCharacter* fighter = other.GetInParent<BaseCharacter>();
  // The share overwrites the authored damage: a fighter with 100 maximum health loses 20 to a saw
  // and 15 to a thorn.
  if (fighter && kind == Kind::Saw) damage = fighter->maxHealth * 0.2f;
  if (fighter && kind == Kind::Thorn) damage = fighter->maxHealth * 0.15f;
  if (!fighter) return;
  // A hazard of the map has no owner: it hurts on its own account.
  const SpawnedAttack* sa = spawned.Get();
  BaseCharacter* owner = sa ? sa->spawner.Get() : nullptr;
  if (fighter->healthHandler)
    fighter->healthHandler->CallTakeForce(dir * force, eng::ForceMode2D::Impulse, false, ignoreBlock, setFlyingFor);
  target->CallTakeDamage(dir * damage, damage, GetTransform().Position().xy(), nullptr, owner, true);
  if (eng::ParticleEffect* part = dmgPart.Get()) {
    // The effect's parent is turned, not the effect itself, so the particles spray along the push.
    if (eng::Transform* parent = part->GetTransform().Parent()) parent->LookAlong(eng::Vec3{dir, 0}, {0, 0, 1});
    part->Play();
  }
  if (shake != 0) GamefeelManager::GameFeel(dir * shake);
}

}  // namespace game
