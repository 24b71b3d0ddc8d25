// The firing pipeline: trigger, attacks, bursts, projectile creation and the stats each
// projectile copies from the gun.
#include "weapons/Gun.h"

#include <algorithm>

#include "common/MatchTuning.h"
#include "common/TimeHandler.h"
#include "feel/CameraShake.h"
#include "feel/GamefeelManager.h"
#include "fighter/BaseCharacter.h"
#include "fighter/CharacterStatModifiers.h"
#include "fighter/CharacterStats.h"
#include "fighter/FighterTuning.h"
#include "fighter/Holdable.h"
#include "fighter/Player.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Rng.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/render/Drawable.h"
#include "platform/render/ParticleEffect.h"
#include "progression/GameData.h"
#include "progression/GameFollowData.h"
#include "weapons/DegreaseSizeByTime.h"
#include "weapons/DontChangeMe.h"
#include "weapons/GunAmmo.h"
#include "weapons/MoveTransform.h"
#include "weapons/ProjectileHit.h"
#include "weapons/ProjectileInit.h"
#include "weapons/RayCastTrail.h"
#include "weapons/RayHitReflect.h"
#include "weapons/RemoveAfterSeconds.h"
#include "weapons/SetScaleFromSizeAndExtraSize.h"
#include "weapons/ShootPos.h"
#include "weapons/SpawnedAttack.h"

namespace game {

namespace {

// Rounds one and two at player level 1 return 1 without drawing. In the other cases the bounds
// trail the round: round 10 passes 7 and 9 to the generator, so enemy weapons grow with progress
// instead of with the player's own items.
int AiWeaponLevel() {
  const int round = GameData::RoundLevel();
  if (round <= 2 && GameData::PlayerLevel() == 1) return 1;
  return eng::Rng::Global().Range(round - 3, round - 1);
}

// An id outside the list, such as a negative one, counts as level 1, so callers may pass the
// current item id unchecked.
int LevelOf(const std::vector<ShopItemInfo>& list, int id) {
  return id >= 0 && id < static_cast<int>(list.size()) ? list[static_cast<size_t>(id)].ItemLevel() : 1;
}

}  // namespace

GameFollowData* Gun::GfData() { return CharacterStats::GfData(); }
CharacterStats* Gun::Stats() { return BaseCharacter::Stats(); }

bool Gun::AI() const {
  const Holdable* h = holdable.Get();
  const BaseCharacter* holder = h ? h->holder.Get() : nullptr;
  return holder && holder->AI;
}

eng::AudioSource* Gun::SoundGun() const { return Get<eng::AudioSource>(); }

// The holdable's holder decides first and the parent chain only when there is none. A gun with no
// character at all counts as mine.
bool Gun::CheckIsMine() const {
  if (const Holdable* h = holdable.Get(); h && h->holder) return !h->holder.Get()->AI;
  const BaseCharacter* owner = GetInParent<BaseCharacter>();
  return !owner || !owner->AI;
}

eng::Subscription Gun::AddAttackAction(std::function<void()> action, const eng::Tracked* owner) {
  return attackAction.Add(std::move(action), owner);
}

void Gun::Awake() {
  // Without a ShootPos child the gun's own transform stands in, so after Awake the pointer is set
  // and FireBurst can dereference it without a check.
  ShootPos* muzzle = GetInChildren<ShootPos>(true);
  shootPosition = muzzle ? &muzzle->GetTransform() : &GetTransform();
  holdable = Get<Holdable>();
}

void Gun::Start() {
  holdable = Get<Holdable>();
  gunAmmo = GetInChildren<GunAmmo>(true);
  std::vector<Gun*> siblings = GetObject().Root().GetAllInChildren<Gun>(true);
  // The id is this gun's index among the guns under the same root, so it depends on their order
  // there. FireBurst passes it on for guns without a Holdable, together with the owner's player
  // id.
  gunID = static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
  // The first match wins: the holder, then a parent character, then the owner of the projectile
  // this gun rides on, then the spawner recorded on the root's attack. The projectile and attack
  // cases let a gun carried by a shot credit the fighter who launched it. If none matches, data
  // stays as it was.
  if (Holdable* h = holdable.Get(); h && h->holder) {
    data = h->holder;
  } else if (BaseCharacter* owner = GetInParent<BaseCharacter>()) {
    data = owner;
  } else if (ProjectileHit* ph = GetInParent<ProjectileHit>(); ph && ph->ownPlayer) {
    data = ph->ownPlayer;
  } else if (SpawnedAttack* sa = GetObject().Root().Get<SpawnedAttack>()) {
    data = sa->spawner;
  }
  ScaleDamageByLevel();
  // Recorded once, from the starting stats. With lockGunToDefault set, usedCooldown() returns this
  // same field, so the line then only raises it to the minimum.
  defaultCooldown = usedCooldown();
  rig = Get<eng::RigidBody2D>();
}

// Overwrites damage with the scaled result, so it belongs in Start alone: a second call would
// scale an already scaled value. Cards and guns without a holder or stats keep their raw damage.
void Gun::ScaleDamageByLevel() {
  const Holdable* h = holdable.Get();
  const BaseCharacter* holder = h ? h->holder.Get() : nullptr;
  // An off-hand's gun is not held in a hand: it rides on its fighter, who is its holder.
  if (!holder && gunBlock) holder = GetInParent<BaseCharacter>();
  const CharacterStats* stats = Stats();
  if (!holder || !stats || card) return;
  const GameFollowData* gf = GfData();
  if (gunBlock) {
    const Player* p = holder->GetPlayer();
    // Off-hand guns tell sides apart by player id: a non-zero id takes the enemy weapon level and
    // the match-level multiplier. Id 0, or a holder without a player, uses the level of the
    // equipped off-hand item.
    if (p && p->playerID != 0) {
      damage = stats->Damage(damage, AiWeaponLevel()) *
               MatchTuning::Shared().AiDamageMultiplierAtMatchLevel(GameData::MatchLevel());
    } else {
      damage = stats->Damage(damage, gf ? LevelOf(gf->offHandList, GameData::CurrentOffHandId()) : 1);
    }
    return;
  }
  const int level = holder->AI ? AiWeaponLevel() : (gf ? LevelOf(gf->mainHandList, GameData::CurrentMainHandId()) : 1);
  damage = stats->Damage(damage, level);
}

void Gun::Update() {
  // Read again each frame because a holdable can get its holder after Start or change hands.
  if (Holdable* h = holdable.Get(); h && h->holder) data = h->holder;
  // The multiplier speeds up the clock and leaves the cooldown alone: at 2, a cooldown of 1 second
  // is over after half a second.
  sinceAttack += TimeHandler::DeltaTime() * attackSpeedMultiplier;
}

// Returns whether the trigger was accepted; the attacks themselves run in a task that can outlive
// this call. forceAttack skips both the cooldown and the reload check, but still restarts the
// cooldown.
bool Gun::Attack(float charge, bool forceAttack, float damageM, float recoilM, bool useAmmo) {
  if ((sinceAttack < usedCooldown() || isReloading) && !forceAttack) return false;
  sinceAttack = 0;
  const float cooldown = std::max(attackSpeed, kMinPositive);
  // A charged pull on a fast gun becomes several attacks. Charge 1 with attackSpeed 0.1 gives 0.5
  // / 0.1 = 5, while charge 0 gives 0 and is raised to 1. The cap of 10 bounds what a tiny
  // attackSpeed can launch.
  const int attacks = lockGunToDefault ? 1 : std::clamp(eng::RoundHalfEven(charge * 0.5 / cooldown), 1, 10);
  StartTask(DoAttacks(charge, forceAttack, damageM, recoilM, useAmmo, attacks));
  return true;
}

eng::Task Gun::DoAttacks(float charge, bool forceAttack, float damageM, float recoilM, bool useAmmo, int attacks) {
  for (int i = 0; i < attacks; ++i) {
    DoAttack(charge, forceAttack, damageM, recoilM, useAmmo);
    // All attacks of one pull share 0.3 seconds whatever their number: five of them are 0.06
    // seconds apart.
    co_await eng::Seconds{0.3f / static_cast<float>(attacks)};
  }
}

void Gun::DoAttack(float charge, bool forceAttack, float damageM, float recoilM, bool useAmmo) {
  // Multiplying by the body's mass cancels the mass in the impulse, so recoil 2 changes the speed
  // by 0.6 on a light and a heavy gun alike. rig is the body on the gun's own object; without one
  // there is no kick here.
  if (eng::RigidBody2D* body = rig.Get())
    body->AddForce(-GetTransform().Up().xy() * (body->Mass() * recoil * 0.3f), eng::ForceMode2D::Impulse);
  attackAction.Invoke();
  StartTask(FireBurst(charge, forceAttack, damageM, recoilM, useAmmo));
}

void Gun::PlayShot() {
  eng::AudioSource* src = SoundGun();
  if (!src) return;
  // The volume goes on the source itself because PlayOneShot gets no volume here, unlike the
  // reload sound in GunAmmo::Shoot.
  src->volume = shotVolume;
  if (shotSound && GameData::Sound()) src->PlayOneShot(shotSound);
}

eng::Task Gun::FireBurst(float charge, bool, float damageM, float, bool useAmmo) {
  // Taken once, so each shake of this attack pushes along the aim it began with. Position and
  // rotation are read again for each projectile, so a later volley follows a gun that has turned.
  const eng::Vec2 up = GetTransform().Up().xy();
  CameraShake::ShakeScene(up);
  // Fixed for the whole attack. With numberOfProjectiles 1, chargeNumberOfProjectilesTo 4 and
  // charge 0.5, this gives 1 + 2 = 3.
  const int count =
      lockGunToDefault ? 1 : numberOfProjectiles + eng::RoundHalfEven(chargeNumberOfProjectilesTo * charge);
  // With no delay the whole attack gets one shake and one sound, here. Otherwise each projectile
  // brings its own, at the end of the inner loop.
  if (timeBetweenBullets == 0) {
    GamefeelManager::GameFeel(up * shake);
    PlayShot();
  }
  // Zero bursts still fire one volley. An attack launches volleys times templates times count: 2
  // bursts of 1 template at count 3 make 6 projectiles.
  const int burstCount = std::clamp(bursts, 1, 100);
  for (int b = 0; b < burstCount; ++b) {
    // The template list is copied: a card may change it while a burst is waiting. The copy is
    // pooled; template names fit in a string's own buffer.
    const eng::PooledVector<ProjectilesToSpawn> entries(projectiles.begin(), projectiles.end());
    for (const ProjectilesToSpawn& entry : entries) {
      for (int bulletID = 0; bulletID < count; ++bulletID) {
        spawnPos = GetTransform().Position();
        Holdable* h = holdable.Get();
        // The muzzle is used only for a holdable gun that knows its fighter; other guns launch
        // from their own position.
        if (data && h) spawnPos = shootPosition->Position();
        eng::Object& bullet =
            GetWorld().Instantiate(entry.objectToSpawn, spawnPos, getShootRotation(bulletID, count, charge));
        // One value per projectile, handed along with its init data. ApplyProjectileStats turns
        // such a seed into the launch speed variation, so equal seeds give equal speeds.
        const float randomSeed = eng::Rng::Global().Value();
        ProjectileInit* init = bullet.GetOrAdd<ProjectileInit>();
        if (!h) {
          const Player* owner = GetInParent<Player>();
          init->OFFLINE_Init_SeparateGun(owner ? owner->playerID : -1, gunID, count, damageM, randomSeed, this);
        } else {
          const BaseCharacter* holder = h->holder.Get();
          const Player* p = holder ? holder->GetPlayer() : nullptr;
          const int id = p ? p->playerID : -1;
          if (useAmmo) {
            if (eng::ParticleEffect* fx = muzzleFx.Get()) fx->Play();
            init->OFFLINE_Init(id, count, damageM, randomSeed, AI(), this);
          } else {
            init->OFFLINE_Init_noAmmoUse(id, count, damageM, randomSeed, AI(), this);
          }
        }
        if (timeBetweenBullets != 0) {
          GamefeelManager::GameFeel(up * shake);
          PlayShot();
        }
      }
    }
    // No wait follows the last volley, so the task ends with its final projectile.
    if (timeBetweenBullets > 0 && b + 1 < burstCount) co_await eng::Seconds{timeBetweenBullets};
  }
}

eng::Quat Gun::getShootRotation(int, int, float charge) const {
  const eng::Vec3 muzzle = shootPosition ? shootPosition->Forward() : GetTransform().Forward();
  // A locked gun ignores spread, charge and forceShootDir and shoots straight along the muzzle.
  if (lockGunToDefault) return eng::Quat::LookRotation(muzzle, {0, 0, 1});
  // A zero vector means no forced direction.
  const eng::Vec3 dir = forceShootDir.SqrLength() > 0 ? forceShootDir : muzzle;
  const float chargeFactor = std::max(chargeSpreadTo * charge + 1, 0.f);
  const float r = eng::Rng::Global().Range(-spread, spread);
  // Faster projectiles spread less.
  const float speedDivisor = std::max((projectileSpeed * 0.5f + 1) * 0.5f, kMinPositive);
  // The offset is sideways in the play plane and added to the direction, so it is a slope and not
  // an angle. Speed 2 gives divisor (1 + 1) * 0.5 = 1, so spread 0.3 shifts a unit direction by up
  // to 0.3, about 17 degrees. At speed 4 the divisor is 1.5 and the shift at most 0.2.
  const eng::Vec3 out = dir + eng::Vec3::Cross(dir, {0, 0, 1}) * (r / speedDivisor) * (multiplySpread * chargeFactor);
  return eng::Quat::LookRotation(out, {0, 0, 1});
}

void Gun::BulletInit(eng::Object& bullet, int usedNumberOfProjectiles, float damageM, float randomSeed, bool useAmmo) {
  // Must come first: both ApplyProjectileStats and ApplyPlayerStuff reach the attack through this
  // field, and would otherwise write to the previous projectile's.
  spawnedAttack = bullet.GetOrAdd<SpawnedAttack>();
  // A DontChangeMe anywhere in the projectile keeps its own stats. It still gets its owner, its
  // event and its place in the shot count.
  if (!bullet.GetInChildren<DontChangeMe>(true))
    ApplyProjectileStats(bullet, usedNumberOfProjectiles, damageM, randomSeed);
  ApplyPlayerStuff(bullet);
  // Raised after stats and ownership are written, so listeners see the finished projectile and
  // their changes are not overwritten here.
  ShootPojectileAction.Invoke(bullet);
  ++shotsFired;
  if (GunAmmo* mag = gunAmmo.Get(); mag && useAmmo) mag->Shoot(bullet);
}

void Gun::ApplyPlayerStuff(eng::Object& obj) {
  if (ProjectileHit* ph = obj.Get<ProjectileHit>()) {
    ph->ownWeapon = &GetObject();
    // A gun without a character leaves the projectile's present owner in place.
    if (data) ph->ownPlayer = data;
  }
  if (SpawnedAttack* sa = spawnedAttack.Get()) {
    sa->spawner = data;
    sa->attackID = attackID;
  }
}

// Fields set with *= build on the template's own values and those set with = replace them. Run
// this once per projectile, since a second pass would compound damage multiplier, force, speed and
// gravity.
void Gun::ApplyProjectileStats(eng::Object& obj, int numOfProj, float damageM, float randomSeed) {
  ProjectileHit* ph = obj.Get<ProjectileHit>();
  RayCastTrail* rt = obj.Get<RayCastTrail>();
  MoveTransform* mt = obj.Get<MoveTransform>();
  // Both components are required; without either one the object is left untouched.
  if (!ph || !mt) return;
  ph->dealDamageMultiplierr *= bulletDamageMultiplier;
  // Set before the riding objects and the shake, which are both sized from ph->damage.
  ph->damage = damage * damageM;
  ph->stun = damage * damageM / 150;
  ph->percentageDamage = percentageDamage;
  ph->force *= knockback;
  ph->hasControl = true;
  ph->movementSlow = slow;
  ph->projectileColor = projectileColor;
  ph->unblockable = unblockable;
  if (rt) {
    if (ignoreWalls) rt->mask = rt->ignoreWallsMask;
    GrowShot(obj, *rt, size + projectileSize);
  }
  ph->objectsToSpawn = objectsToSpawn;
  if (!isProjectileGun) {
    for (const ObjectsToSpawn& o : objectsToSpawn) {
      if (o.AddToProjectile.empty() || !eng::Templates::Has(o.AddToProjectile)) continue;
      eng::Transform& pt = obj.GetTransform();
      eng::Object& ride = GetWorld().Instantiate(o.AddToProjectile, pt.Position(), pt.Rotation(), &pt);
      // scaleFromDamage blends between a fixed size and one that follows damage. At 0 the factor
      // is 1; at 0.5 with a sizing damage of 110 it is 0.5 + 0.5 * 2 = 1.5.
      float s = 1 - o.scaleFromDamage + o.scaleFromDamage * FighterTuning::Shared().SizingDamage(ph->damage) / 55;
      // With scaleStackM 0.5, two stacks double the size.
      if (o.scaleStacks) s *= o.scaleStackM * o.stacks + 1;
      ride.GetTransform().SetLocalScale(ride.GetTransform().LocalScale() * s);
      if (o.removeScriptsFromProjectileObject) {
        // Only the visuals ride along.
        for (eng::Component* c : ride.GetAllInChildren<eng::Component>(true))
          if (!dynamic_cast<eng::Drawable*>(c)) GetWorld().Destroy(*c);
      }
    }
  }
  if (reflects > 0) {
    RayHitReflect* r = obj.Add<RayHitReflect>();
    r->reflects = reflects;
    r->speedM = speedMOnBounce;
    r->dmgM = dmgMOnBounce;
  }
  if (!forceSpecificShake) {
    const float a = (usedCooldown() + 1) * 0.5f;
    // The impact shake is divided among the projectiles of a volley. With cooldown 1, damage 50
    // and shakeM 1, a single projectile gets 1 and each of three gets 0.5.
    ph->shake = (ph->damage / 100) * a / ((numOfProj + 1) * 0.5f) * 2 * shakeM;
    // Written back to the gun, so FireBurst's later GameFeel calls use it. The same gun with one
    // projectile gets 50 * 3 * 0.5 / 100 + 0.2 = 0.95.
    shake = std::clamp(a * ph->damage * (numberOfProjectiles + 2) * 0.5f / 100 + 0.2f, 0.f, 3.f);
  }
  mt->localForce *= projectileSpeed;
  mt->simulationSpeed *= projectielSimulatonSpeed;
  mt->gravity *= gravity;
  mt->worldForce *= gravity;
  mt->drag = std::clamp(drag, 0.f, 45.f);
  // Spread also varies the speed. Spread 0.1 gives s = 5, so the seed picks a factor from 0.95 to
  // 1.05; from spread 1 upward the cap holds it to 0.5 to 1.5.
  const float s = std::clamp(spread * 50, 0.f, 50.f);
  mt->velocitySpread = s;
  mt->dragMinSpeed = dragMinSpeed;
  mt->localForce *= eng::LerpUnclamped(1 - s * 0.01f, 1 + s * 0.01f, randomSeed);
  mt->selectedSpread = 0;
  // Zero means the gun sets no lifetime and the template's own behaviour stands.
  if (destroyBulletAfter != 0) {
    obj.GetOrAdd<RemoveAfterSeconds>()->seconds = destroyBulletAfterMultiplier * destroyBulletAfter;
    if (auto* grow = obj.Get<SetScaleFromSizeAndExtraSize>())
      grow->destroyBulletAfterMultiplier = destroyBulletAfterMultiplier;
  }
  // Black, the default, means no colour was chosen, so the attack keeps its own.
  if (SpawnedAttack* sa = spawnedAttack.Get(); sa && !(projectileColor == eng::Color::Black()))
    sa->SetColor(projectileColor);
  if (degreaseSizeByTime) obj.GetOrAdd<DegreaseSizeByTime>();
}

void Gun::GrowShot(eng::Object& obj, RayCastTrail& rt, float extra) {
  // Leaves early so that an unchanged shot keeps its picture's scale exactly.
  if (extra == 0) return;
  // The picture grows with the hit radius, so a bigger shot looks as big as it hits.
  const float radius = rt.size + rt.extraSize;
  rt.extraSize += extra;
  // With no radius to compare with there is no ratio: the hit radius has grown, but the picture
  // stays as it is.
  if (radius <= 0) return;
  // Radius 0.2 with 0.1 added scales the picture by 1.5. The floor at zero keeps a large negative
  // extra from mirroring it.
  const float grow = std::max(rt.size + rt.extraSize, 0.f) / radius;
  for (eng::Transform* child : obj.GetTransform().Children()) {
    eng::Object& part = child->GetObject();
    // Only direct children with exactly this name are scaled; a template that names its picture
    // otherwise keeps its size.
    if (part.name == "Visual") child->SetLocalScale(child->LocalScale() * grow);
  }
}

}  // namespace game
