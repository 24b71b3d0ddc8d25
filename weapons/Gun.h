// The gun: every ranged-attack stat, and the firing pipeline from the trigger to the launched
// projectiles (cooldown, attacks per trigger, bursts, spread, recoil, the stats each
// projectile copies). Cards change the fields; every shot copies them into its projectiles.
#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Quat.h"
#include "platform/math/Vector.h"
#include "weapons/ObjectsToSpawn.h"
#include "weapons/ProjectilesToSpawn.h"
#include "weapons/Weapon.h"

namespace eng {
class AudioSource;
class Object;
class ParticleEffect;
class RigidBody2D;
class Transform;
}  // namespace eng

namespace game {

class BaseCharacter;
class CharacterStats;
class GameFollowData;
class GunAmmo;
class RayCastTrail;
class SpawnedAttack;

enum class ShootType { None = 0, Straight = 1, Curve = 2 };

class Gun : public Weapon {
 public:
  // Cooldowns and speeds below this are treated as this, so no divisor reaches zero.
  static constexpr float kMinPositive = 0.01f;

  ShootType shootType = ShootType::None;
  float recoil = 0;
  float bodyRecoil = 0;
  // Unless forceSpecificShake is set, each projectile that takes the gun's stats overwrites this,
  // so a configured value lasts only until the first such shot.
  float shake = 0;
  bool forceSpecificShake = false;
  // One volley launches every entry, each as many times as the projectile count says.
  std::vector<ProjectilesToSpawn> projectiles;
  eng::Ref<eng::RigidBody2D> rig;
  eng::Transform* shootPosition = nullptr;  // a node of this gun's own tree
  eng::Ref<BaseCharacter> data;
  // Set by GunAmmo::Shoot when the magazine runs out and cleared by ReloadAmmo. While it is true,
  // Attack refuses unless forced.
  bool isReloading = false;
  // Holds the level-scaled value once Start has run, except on cards and guns without a holder.
  float damage = 1;
  // GunAmmo::ReloadTime works from its own fields of the same names, so changing these two on a
  // running gun does not by itself change its reload.
  float reloadTimeAdd = 0;
  float reloadTimeMultiplier = 1;
  float recoilMuiltiplier = 1;
  float knockback = 1;
  // Seconds between attacks, so smaller is faster; attackSpeedMultiplier works the other way
  // round.
  float attackSpeed = 1;
  float projectileSpeed = 1;
  float projectielSimulatonSpeed = 1;
  float gravity = 1;
  float damageAfterDistanceMultiplier = 1;
  float bulletDamageMultiplier = 1;
  float multiplySpread = 1;
  float shakeM = 1;
  int ammo = 0;
  float ammoReg = 0;
  // Added to projectileSize to make the extra hit radius of a shot.
  float size = 0;
  float overheatMultiplier = 0;
  float timeToReachFullMovementMultiplier = 0;
  // At 0 an unlocked gun launches nothing unless a charge adds projectiles.
  int numberOfProjectiles = 0;
  int bursts = 0;
  int reflects = 0;
  int smartBounce = 0;
  int bulletPortal = 0;
  int randomBounces = 0;
  float timeBetweenBullets = 0;
  float projectileSize = 0;
  float speedMOnBounce = 1;
  float dmgMOnBounce = 1;
  float drag = 0;
  float dragMinSpeed = 1;
  // Used twice per shot: for the sideways deviation in getShootRotation and for the speed
  // variation in ApplyProjectileStats.
  float spread = 0;
  float evenSpread = 0;
  float percentageDamage = 0;
  float cos = 0;
  float slow = 0;
  float chargeDamageMultiplier = 1;
  float chargeSpreadTo = 0;
  float chargeEvenSpreadTo = 0;
  float chargeSpeedTo = 0;
  float chargeRecoilTo = 0;
  float chargeNumberOfProjectilesTo = 0;
  float destroyBulletAfter = 0;
  float destroyBulletAfterMultiplier = 1;
  float forceSpecificAttackSpeed = 0;
  // Reduces a pull to one attack with one projectile per template and volley, without spread, at
  // defaultCooldown. Bursts still apply.
  bool lockGunToDefault = false;
  bool unblockable = false;
  bool ignoreWalls = false;
  bool degreaseSizeByTime = false;
  float currentCharge = 0;
  bool useCharge = false;
  bool dontAllowAutoFire = false;
  std::vector<ObjectsToSpawn> objectsToSpawn;
  eng::Color projectileColor = eng::Color::Black();
  bool waveMovement = false;
  bool teleport = false;
  bool spawnSkelletonSquare = false;
  float explodeNearEnemyRange = 0;
  float explodeNearEnemyDamage = 0;
  float hitMovementMultiplier = 1;
  eng::Event<> attackAction;
  bool isProjectileGun = false;
  // Start overwrites this from attackSpeed unless the gun is already locked, so later changes to
  // attackSpeed do not reach it.
  float defaultCooldown = 1;
  int attackID = -1;
  float attackSpeedMultiplier = 1;
  int gunID = -1;
  eng::Ref<GunAmmo> gunAmmo;
  eng::Vec3 spawnPos;
  eng::Event<eng::Object&> ShootPojectileAction;
  float spreadOfLastBullet = 0;
  // Points at the attack of the projectile initialised last, not at one per shot in flight.
  eng::Ref<SpawnedAttack> spawnedAttack;
  eng::Vec3 forceShootDir;
  eng::Ref<eng::ParticleEffect> muzzleFx;
  // Marks a gun whose damage must stay unscaled by level.
  bool card = false;
  eng::ClipRef shotSound;
  eng::ClipRef reloadSound;
  float shotVolume = 1;
  float reloadVolume = 1;
  // Marks an off-hand's gun, which finds its holder through its parents and takes its level from
  // the off-hand list.
  bool gunBlock = false;

  float usedCooldown() const { return std::max(lockGunToDefault ? defaultCooldown : attackSpeed, kMinPositive); }
  bool AI() const;
  eng::AudioSource* SoundGun() const;
  static GameFollowData* GfData();
  static CharacterStats* Stats();

  bool Attack(float charge, bool forceAttack, float damageM, float recoilM, bool useAmmo) override;
  // Looks readuIn seconds ahead on the sped-up clock. With cooldown 1, sinceAttack 0.7 and
  // multiplier 2, asking for 0.2 compares 1 with 1.1 and is ready. It does not consider a reload,
  // which Attack checks separately.
  bool IsReady(float readuIn) const { return usedCooldown() < sinceAttack + attackSpeedMultiplier * readuIn; }
  // Not clamped: it passes 1 when the cooldown is over and goes on growing until the next attack.
  float ReadyAmount() const { return sinceAttack / usedCooldown(); }
  // Grows with the square of the distance, as a falling projectile's drop does. Distance 20 gives
  // 6 at speed 1 and 3 at speed 2.
  float GetRangeCompensation(float distance) const {
    return distance * distance * 0.015f / std::max(projectileSpeed, kMinPositive);
  }
  bool CheckIsMine() const;
  // Keep the returned subscription: RemoveAttackAction needs it to take the listener off again.
  eng::Subscription AddAttackAction(std::function<void()> action, const eng::Tracked* owner = nullptr);
  void RemoveAttackAction(eng::Subscription action) { attackAction.Remove(action); }

  void BulletInit(eng::Object& bullet, int usedNumberOfProjectiles, float damageM, float randomSeed, bool useAmmo);
  void ApplyProjectileStats(eng::Object& obj, int numOfProj, float damageM, float randomSeed);
  void ApplyPlayerStuff(eng::Object& obj);
  eng::Quat getShootRotation(int bulletID, int numOfProj, float charge) const;

  // Projectiles launched by this gun so far.
  int ShotsFired() const { return shotsFired; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  eng::Task DoAttacks(float charge, bool forceAttack, float damageM, float recoilM, bool useAmmo, int attacks);
  void DoAttack(float charge, bool forceAttack, float damageM, float recoilM, bool useAmmo);
  eng::Task FireBurst(float charge, bool forceAttack, float damageM, float recoilM, bool useAmmo);
  void PlayShot();
  void ScaleDamageByLevel();
  // Adds `extra` to a shot's hit radius and scales its picture to match.
  static void GrowShot(eng::Object& obj, RayCastTrail& rt, float extra);
  // Counts projectiles and not trigger pulls, including those that use no ammo.
  int shotsFired = 0;
};

}  // namespace game
