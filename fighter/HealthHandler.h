// A fighter's health: the damage pipeline, pushes, heals, normal and respawning deaths, revives
// with their protection window, and the off-hand effects that act on the fighter itself.
#pragma once
#include <cstdint>
#include <string>

#include "fighter/Damagable.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/physics/RigidBody2D.h"

namespace eng {
class ParticleEffect;
}

namespace game {

class BaseCharacter;
class CharacterStatModifiers;
class CharacterStats;
class DamageOverTime;

class HealthHandler : public Damagable {
 public:
  // Who is keeping the fighter safe from damage. The roster's own switch is `canTakeDamage`;
  // these are the fighter's own windows, kept apart so one ending never reopens another.
  enum class ImmunitySource : uint8_t { Revive = 0, Block = 1 };

  // The roster's switch (round start and end, revive offer, map moves). Damage is ignored
  // while it is false.
  bool canTakeDamage = true;
  std::string deathEffect = "DeathEffect";  // template played on a normal death
  float regeneration = 0;                   // health per second; cards add to it
  // Parts of this same fighter (this object or an ancestor): they go only when this component goes.
  BaseCharacter* data = nullptr;
  CharacterStatModifiers* stats = nullptr;
  eng::Ref<eng::ParticleEffect> healPart;
  eng::Ref<eng::ParticleEffect> statusBlockPart;
  DamageOverTime* dot = nullptr;
  // Seconds the fighter still counts as thrown; while positive it bounces off walls.
  float flyingFor = 0;
  eng::Event<> delayedReviveAction;  // the revive protection ended
  eng::Event<> reviveAction;         // a revive began
  eng::Event<> onHealthChange;       // after damage, heal and revive
  // The match sits above the fighters, so they tell it through these two; with no listener a
  // fighter simply fights on its own. A hit's number is asked for (amount, where, critical)
  // before the health drops; a death has played out (hidden, or about to be destroyed): the
  // dead fighter and its killer, which may be null.
  // (damage, where, critical, the fighter hit)
  static inline eng::Event<float, eng::Vec3, bool, const BaseCharacter*> damageNumberAction;
  static inline eng::Event<float, eng::Vec3> healNumberAction;  // (amount healed, where)
  static inline eng::Event<BaseCharacter&, BaseCharacter*> deathAction;
  // Health a hit took (victim, attacker or null, amount; never more than the victim had left):
  // the match runner's damage figures.
  static inline eng::Event<BaseCharacter&, BaseCharacter*, float> healthLostAction;
  // Destroy the whole fighter on death instead of hiding it. Ignored for a fighter the roster
  // holds: the roster keeps every fighter for the whole match.
  bool destroyOnDeath = false;
  bool isRespawning = false;
  std::string deathEffectPhoenix = "DeathEffectPhoenix";  // played on a respawning death
  std::string reviveEffect = "ReviveEffect";              // runs the delayed revive of the revive offer
  std::string impactEffect = "ImpactEffect";              // played on every hit
  float vampireMultiplier = 0;                            // share of the damage this fighter deals that heals it

  // --- Damagable. The two full TakeDamage overloads do nothing on a fighter.
  void CallTakeDamage(eng::Vec2 damage, float damageAmount, eng::Vec2 damagePosition, eng::Object* damagingWeapon,
                      BaseCharacter* damagingPlayer, bool lethal) override;
  void TakeDamage(eng::Vec2 damage, float damageAmount, eng::Vec2 damagePosition, eng::Object* damagingWeapon,
                  BaseCharacter* damagingPlayer, bool lethal, bool ignoreBlock) override;
  void TakeDamage(eng::Vec2 damage, float damageAmount, eng::Vec2 damagePosition, eng::Color dmgColor,
                  eng::Object* damagingWeapon, BaseCharacter* damagingPlayer, bool lethal, bool ignoreBlock) override;
  // The damage pipeline: dodge, impact, defence and level, critical, number, health, missions,
  // the attacker's card hooks and life steal, death. `damagingPlayer` may be null.
  virtual void TakeDamage(eng::Vec2 damage, float dmg, BaseCharacter* damagingPlayer);

  // Pushes: the one way anything moves a fighter, through PlayerVelocity::AddForce.
  void CallTakeForce(eng::Vec2 force, eng::ForceMode2D forceMode = eng::ForceMode2D::Force,
                     bool forceIgnoreMass = false, bool ignoreBlock = false, float setFlying = 0);
  void TakeForce(eng::Vec2 force, eng::ForceMode2D forceMode = eng::ForceMode2D::Force, bool forceIgnoreMass = false,
                 bool ignoreBlock = false, float setFlying = 0);

  // Amounts of 0 or below do nothing.
  void Heal(float healAmount);

  // Back to full health with 2 s (real time) of protection. A full revive also refills the
  // card respawns.
  void Revive(bool isFullRevive = true);
  // The revive offer's revive: the human comes back after the respawn delay.
  void CallRevive();

  // Normal death and the human's respawning death (both ignored unless playing and alive).
  void Die(eng::Vec2 deathDirection, BaseCharacter* damagingPlayer);
  void DiePhoenix(eng::Vec2 deathDirection);

  // --- off-hand effects on the fighter, wired to the off-hand objects' events.
  void Block();     // 0.5 s of protection
  void IceStorm();  // the storm reaches the caster's opponents
  void Medic();     // heals a share of the maximum health by the medic's level

  bool IsCharacterDead() const;
  // Damage is ignored: the roster's switch is off or one of the fighter's windows is open.
  bool IsImmune() const;
  bool HasImmunity(ImmunitySource source) const;
  // "roster", "revive", "block" joined with "+", or "none"; for the dump.
  std::string ImmunitySources() const;

  CharacterStats* Stats() const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Resolve();
  void HealBy(float healAmount, bool logHeal);
  eng::Task ProtectionSequence();
  eng::Task BlockProtectionSequence();
  void SetImmunity(ImmunitySource source, bool on);
  void PlayEffect(const std::string& templateName, eng::Vec2 direction, int playerIDToRevive);
  void HideFighter();
  void RunDeathOutcome(BaseCharacter* damagingPlayer);
  bool RosterHolds() const;

  uint8_t immunity = 0;  // bit per ImmunitySource
  eng::TaskHandle protectionTask;
  eng::TaskHandle blockTask;
};

}  // namespace game
