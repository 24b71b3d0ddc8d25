// The gun field table, and reading and writing the values it names.
#include "weapons/GunFields.h"

#include "platform/core/JsonFields.h"
#include "weapons/Gun.h"

namespace game {

namespace {

using F = GunFold;

// A weapon's numbers are each copied into every shot, and counts multiply into the projectiles
// one trigger pull launches, so each stays playable. A card's are kept to what a match can hold
// after several stacked cards.
constexpr double kMaxDamage = 10000;    // a hit; level growth and criticals multiply it further
constexpr double kMaxProjectiles = 20;  // launched together by one attack
constexpr double kMaxBursts = 5;        // attacks of one trigger pull, each launching them all
constexpr double kMaxBounces = 10;

// name, member, range in a weapon, fold of a card's value, range in a card
const GunField kFields[] = {
    {"recoil", &Gun::recoil, {0, 20}},
    {"bodyRecoil", &Gun::bodyRecoil, {0, 20}},
    {"shake", &Gun::shake, {0, 3}},
    {"forceSpecificShake", &Gun::forceSpecificShake, {}},
    {"damage", &Gun::damage, {0, kMaxDamage}, F::DilutedFloor, {0.1, 5}},
    {"reloadTimeAdd", &Gun::reloadTimeAdd, {0, 10}, F::MagazineAdded, {-1, 5}},
    {"reloadTimeMultiplier", &Gun::reloadTimeMultiplier, {0.1, 10}, F::MagazineMultiplied, {0.2, 5}},
    {"recoilMuiltiplier", &Gun::recoilMuiltiplier, {0, 10}, F::ScalesBodyRecoil, {0, 5}},
    {"knockback", &Gun::knockback, {0, 5}, F::Diluted, {0, 5}},
    // seconds between attacks; below the gatling's, the magazine empties in a blink
    {"attackSpeed", &Gun::attackSpeed, {0.05, 10}, F::Multiplied, {0.3, 3}},
    // multiplies the projectile's launch speed (the sweep per step grows with it)
    {"projectileSpeed", &Gun::projectileSpeed, {0.1, 5}, F::Multiplied, {0.2, 3}},
    {"projectielSimulatonSpeed", &Gun::projectielSimulatonSpeed, {0.1, 5}, F::Multiplied, {0.2, 3}},
    {"gravity", &Gun::gravity, {-10, 10}, F::Multiplied, {0, 3}},
    {"damageAfterDistanceMultiplier", &Gun::damageAfterDistanceMultiplier, {0, 10}, F::Multiplied, {0, 5}},
    {"bulletDamageMultiplier", &Gun::bulletDamageMultiplier, {0, 10}, F::Multiplied, {0.1, 5}},
    {"multiplySpread", &Gun::multiplySpread, {0, 10}, F::Multiplied, {0, 5}},
    {"shakeM", &Gun::shakeM, {0, 10}},
    {"ammo", &Gun::ammo, {0, 90}, F::MagazineAdded, {-10, 30}},
    {"ammoReg", &Gun::ammoReg, {0, 10}, F::MagazineAdded, {0, 5}},
    {"size", &Gun::size, {0, 1}, F::Added, {0, 0.5}},  // added to the sweep's radius
    {"overheatMultiplier", &Gun::overheatMultiplier, {0, 10}, F::Added, {0, 5}},
    {"timeToReachFullMovementMultiplier", &Gun::timeToReachFullMovementMultiplier, {0, 10}, F::Multiplied, {0, 5}},
    {"numberOfProjectiles", &Gun::numberOfProjectiles, {1, kMaxProjectiles}, F::Added, {0, 5}},
    {"bursts", &Gun::bursts, {0, kMaxBursts}, F::AddedToOne, {0, 4}},  // 0 and 1 both fire once
    {"reflects", &Gun::reflects, {0, kMaxBounces}, F::Added, {0, 5}},
    {"smartBounce", &Gun::smartBounce, {0, kMaxBounces}, F::Added, {0, 5}},
    {"bulletPortal", &Gun::bulletPortal, {0, kMaxBounces}, F::Added, {0, 5}},
    {"randomBounces", &Gun::randomBounces, {0, kMaxBounces}, F::Added, {0, 5}},
    {"timeBetweenBullets", &Gun::timeBetweenBullets, {0, 1}, F::Added, {0, 0.5}},
    {"projectileSize", &Gun::projectileSize, {0, 1}, F::Added, {0, 0.5}},
    // compounded at every bounce
    {"speedMOnBounce", &Gun::speedMOnBounce, {0, 1.5}, F::Multiplied, {0.5, 1.5}},
    {"dmgMOnBounce", &Gun::dmgMOnBounce, {0, 2}, F::Multiplied, {0.5, 2}},
    {"drag", &Gun::drag, {0, 45}, F::Added, {0, 10}},
    {"dragMinSpeed", &Gun::dragMinSpeed, {0, 100}, F::Added, {0, 10}},
    {"spread", &Gun::spread, {0, 2}, F::Added, {0, 1}},
    {"evenSpread", &Gun::evenSpread, {0, 1}, F::Added, {0, 1}},
    {"percentageDamage", &Gun::percentageDamage, {0, 1}, F::Added, {0, 0.5}},
    {"cos", &Gun::cos, {0, 1}, F::Added, {0, 1}},
    {"slow", &Gun::slow, {0, 1}, F::Added, {0, 1}},
    {"chargeDamageMultiplier", &Gun::chargeDamageMultiplier, {0, 10}, F::DilutedByCharge, {0, 5}},
    {"chargeSpreadTo", &Gun::chargeSpreadTo, {0, 10}, F::Added, {0, 5}},
    {"chargeEvenSpreadTo", &Gun::chargeEvenSpreadTo, {0, 10}, F::Added, {0, 5}},
    {"chargeSpeedTo", &Gun::chargeSpeedTo, {0, 10}, F::Added, {0, 5}},
    {"chargeRecoilTo", &Gun::chargeRecoilTo, {0, 10}, F::Added, {0, 5}},
    // projectiles added at a full charge
    {"chargeNumberOfProjectilesTo", &Gun::chargeNumberOfProjectilesTo, {0, kMaxProjectiles}, F::Added, {0, 10}},
    {"destroyBulletAfter", &Gun::destroyBulletAfter, {0, 10}, F::ReplacedWhenNonZero, {0, 10}},
    {"destroyBulletAfterMultiplier", &Gun::destroyBulletAfterMultiplier, {0, 5}, F::Multiplied, {0.1, 5}},
    {"forceSpecificAttackSpeed", &Gun::forceSpecificAttackSpeed, {0, 10}, F::LockedCooldown, {0.05, 10}},
    {"lockGunToDefault", &Gun::lockGunToDefault, {}, F::SetWhenSet},
    {"unblockable", &Gun::unblockable, {}, F::SetWhenSet},
    {"ignoreWalls", &Gun::ignoreWalls, {}, F::SetWhenSet},
    {"degreaseSizeByTime", &Gun::degreaseSizeByTime, {}},
    {"currentCharge", &Gun::currentCharge, {0, 1}},
    {"useCharge", &Gun::useCharge, {}, F::SetWhenSet},
    {"dontAllowAutoFire", &Gun::dontAllowAutoFire, {}, F::SetWhenSet},
    {"waveMovement", &Gun::waveMovement, {}},
    {"teleport", &Gun::teleport, {}},
    {"spawnSkelletonSquare", &Gun::spawnSkelletonSquare, {}},
    {"explodeNearEnemyRange", &Gun::explodeNearEnemyRange, {0, 10}},
    {"explodeNearEnemyDamage", &Gun::explodeNearEnemyDamage, {0, kMaxDamage}},
    {"hitMovementMultiplier", &Gun::hitMovementMultiplier, {0, 10}},
    {"isProjectileGun", &Gun::isProjectileGun, {}},
    {"defaultCooldown", &Gun::defaultCooldown, {0.05, 10}},
    {"attackID", &Gun::attackID, {-1, 1000}},
    {"attackSpeedMultiplier", &Gun::attackSpeedMultiplier, {0.1, 10}},
    {"shotVolume", &Gun::shotVolume, {0, 1}},
    {"reloadVolume", &Gun::reloadVolume, {0, 1}},
    {"gunBlock", &Gun::gunBlock, {}},
};

template <class V>
V Find(const std::vector<std::pair<V Gun::*, V>>& values, V Gun::*member, V fallback) {
  for (const auto& [m, v] : values)
    if (m == member) return v;
  return fallback;
}

}  // namespace

std::span<const GunField> GunFields::All() { return kFields; }

void GunFields::Read(eng::JsonFields& r, File file, GunValues& out) {
  for (const GunField& f : kFields) {
    if (file == File::Cards && f.fold == GunFold::None) continue;
    const GunRange range = file == File::Cards ? f.card : f.weapon;
    if (!r.Optional(f.name)) continue;
    if (auto* m = std::get_if<float Gun::*>(&f.member)) {
      float v;
      if (r.Number(f.name, v, range.min, range.max)) out.floats.emplace_back(*m, v);
    } else if (auto* m = std::get_if<int Gun::*>(&f.member)) {
      int v;
      if (r.Int(f.name, v, static_cast<int>(range.min), static_cast<int>(range.max))) out.ints.emplace_back(*m, v);
    } else if (auto* m = std::get_if<bool Gun::*>(&f.member)) {
      bool v;
      if (r.Bool(f.name, v)) out.bools.emplace_back(*m, v);
    }
  }
}

void GunValues::WriteTo(Gun& gun) const {
  for (const auto& [member, v] : floats) gun.*member = v;
  for (const auto& [member, v] : ints) gun.*member = v;
  for (const auto& [member, v] : bools) gun.*member = v;
}

float GunValues::Get(float Gun::*member, float fallback) const { return Find(floats, member, fallback); }
int GunValues::Get(int Gun::*member, int fallback) const { return Find(ints, member, fallback); }

}  // namespace game
