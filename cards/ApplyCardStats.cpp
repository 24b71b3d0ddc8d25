// The card combination rules.
#include "cards/ApplyCardStats.h"

#include <algorithm>
#include <cmath>

#include "cards/Card.h"
#include "fighter/BaseCharacter.h"
#include "fighter/Block.h"
#include "fighter/CharacterStatModifiers.h"
#include "fighter/Gravity.h"
#include "fighter/HealthHandler.h"
#include "fighter/Player.h"
#include "fighter/PlayerManager.h"
#include "platform/core/Object.h"
#include "platform/core/Templates.h"
#include "platform/core/World.h"
#include "platform/math/Color.h"
#include "weapons/Gun.h"
#include "weapons/GunAmmo.h"

namespace game {

namespace {

bool SameSpawn(const ObjectsToSpawn& a, const ObjectsToSpawn& b) {
  if (!a.effect.empty() && !b.effect.empty()) return a.effect == b.effect;
  return !a.AddToProjectile.empty() && !b.AddToProjectile.empty() && a.AddToProjectile == b.AddToProjectile;
}

}  // namespace

void ApplyCardStats::Pick() { PickCard(0, false, PickerType::Player, false); }

void ApplyCardStats::PickCard(int pickerID, bool, PickerType pickerType, bool onlyWeapon) {
  myGunStats = Get<Gun>();
  myPlayerStats = Get<CharacterStatModifiers>();
  myBlock = GetInChildren<Block>(true);
  PlayerManager* pm = PlayerManager::Instance();
  if (!pm) return;
  std::vector<Player*> players;
  if (pickerType == PickerType::Player) {
    if (pickerID >= 0 && pickerID < static_cast<int>(pm->players.size())) {
      if (Player* p = pm->players[static_cast<size_t>(pickerID)].Get()) players.push_back(p);
    }
  } else {
    for (Player* p : pm->GetPlayersInID(pickerID)) players.push_back(p);
  }
  OFFLINE_Pick(players, onlyWeapon);
}

void ApplyCardStats::OFFLINE_Pick(const std::vector<Player*>& players, bool onlyWeapon) {
  for (Player* p : players) {
    playerToUpgrade = p;
    ApplyStats(onlyWeapon);
  }
}

void ApplyCardStats::ApplyStats(bool onlyWeapon) {
  done = true;
  BaseCharacter* b = playerToUpgrade.Get();
  if (!b) return;
  const Gun* c = myGunStats.Get();
  Gun* g = b->HeldGun();
  if (c && g) {
    if (c->lockGunToDefault) {
      g->defaultCooldown = c->forceSpecificAttackSpeed;
      g->lockGunToDefault = true;
    }
    if (!c->projectiles.empty() && !g->projectiles.empty())
      g->projectiles.front().objectToSpawn = c->projectiles.front().objectToSpawn;
    CopyGunStats(*c, *g);
    // A gun made this frame has not looked up its magazine yet.
    GunAmmo* m = g->gunAmmo.Get();
    if (!m) m = g->GetObject().GetInChildren<GunAmmo>(true);
    if (m) {
      m->ammoReg += c->ammoReg;
      m->maxAmmo = std::clamp(m->maxAmmo + c->ammo, 1, 90);
      m->reloadTimeMultiplier *= c->reloadTimeMultiplier;
      m->reloadTimeAdd += c->reloadTimeAdd;
    }
  }
  CharacterStatModifiers* s = b->stats;
  const CharacterStatModifiers* cs = myPlayerStats.Get();
  if (cs && s && !onlyWeapon) {
    HealthHandler* h = b->healthHandler;
    s->sizeMultiplier *= cs->sizeMultiplier;
    b->maxHealth *= cs->health;
    s->movementSpeed *= cs->movementSpeed;
    s->jump *= cs->jump;
    b->jumps += cs->numberOfJumps;
    if (auto* gravity = b->Get<Gravity>()) gravity->gravityForce *= cs->gravity;
    if (h) {
      h->regeneration += cs->regen;
      h->vampireMultiplier += cs->vampireMultiplier;
    }
    s->damageMultiplier += cs->damageMultiplier;
    s->forceMultiplier += cs->forceMultiplier;
    s->OnDamageMultiplierAction.Invoke();
    if (!cs->AddObjectToPlayer.empty() && eng::Templates::Has(cs->AddObjectToPlayer)) {
      eng::Transform& at = b->GetTransform();
      eng::Object& added = GetWorld().Instantiate(cs->AddObjectToPlayer, at.Position(), at.Rotation(), &at);
      s->objectsAddedToPlayer.emplace_back(&added);
    }
    s->lifeSteal += cs->lifeSteal;
    s->respawns += cs->respawns;
    s->secondsToTakeDamageOver += cs->secondsToTakeDamageOver;
    if (cs->refreshOnDamage) s->refreshOnDamage = true;
    if (!cs->automaticReload) s->automaticReload = false;
    s->stunTime += cs->stunTime;
  }
  const Block* cb = myBlock.Get();
  if (Block* k = b->block; cb && k && !onlyWeapon) {
    k->objectsToSpawn.insert(k->objectsToSpawn.end(), cb->objectsToSpawn.begin(), cb->objectsToSpawn.end());
    k->cdMultiplier *= cb->cdMultiplier;
    k->cdAdd += cb->cdAdd;
    k->forceToAdd += cb->forceToAdd;
    k->forceToAddUp += cb->forceToAddUp;
    k->additionalBlocks += cb->additionalBlocks;
    k->healing += cb->healing;
    if (cb->autoBlock) k->autoBlock = true;
  }
  if (s && !onlyWeapon) {
    if (const Card* card = Get<Card>()) s->cards.emplace_back(CardKindName(card->cardInfo));
  }
  if (s) s->WasUpdated();
  if (b->healthHandler) b->healthHandler->Revive(true);
}

void ApplyCardStats::CopyGunStats(const Gun& c, Gun& g) {
  if (c.unblockable) g.unblockable = true;
  if (c.ignoreWalls) g.ignoreWalls = true;
  if (c.dontAllowAutoFire) g.dontAllowAutoFire = true;
  if (c.useCharge) g.useCharge = true;

  float a = 1;
  if (c.numberOfProjectiles != 0 && g.numberOfProjectiles != 1)
    a = static_cast<float>(c.numberOfProjectiles) / static_cast<float>(c.numberOfProjectiles + g.numberOfProjectiles);
  float a2 = 1;
  if (c.chargeNumberOfProjectilesTo != 0)
    a2 = c.chargeNumberOfProjectilesTo / (c.chargeNumberOfProjectilesTo + g.chargeNumberOfProjectilesTo);
  g.damage = std::max(0.25f, g.damage * (1 - a * (1 - c.damage)));
  g.knockback *= 1 - a * (1 - c.knockback);
  g.chargeDamageMultiplier *= 1 - a2 * (1 - c.chargeDamageMultiplier);

  g.projectileSpeed *= c.projectileSpeed;
  g.projectielSimulatonSpeed *= c.projectielSimulatonSpeed;
  g.gravity *= c.gravity;
  g.multiplySpread *= c.multiplySpread;
  g.attackSpeed *= c.attackSpeed;
  g.speedMOnBounce *= c.speedMOnBounce;
  g.dmgMOnBounce *= c.dmgMOnBounce;
  g.bulletDamageMultiplier *= c.bulletDamageMultiplier;
  g.damageAfterDistanceMultiplier *= c.damageAfterDistanceMultiplier;
  g.timeToReachFullMovementMultiplier *= c.timeToReachFullMovementMultiplier;
  g.destroyBulletAfterMultiplier *= c.destroyBulletAfterMultiplier;
  g.bodyRecoil *= c.recoilMuiltiplier;

  g.size += c.size;
  g.spread += c.spread;
  g.drag += c.drag;
  g.timeBetweenBullets += c.timeBetweenBullets;
  g.dragMinSpeed += c.dragMinSpeed;
  g.evenSpread += c.evenSpread;
  g.numberOfProjectiles += c.numberOfProjectiles;
  g.reflects += c.reflects;
  g.smartBounce += c.smartBounce;
  g.bulletPortal += c.bulletPortal;
  g.randomBounces += c.randomBounces;
  // A gun without bursts fires one: a card's extra bursts come on top of that one.
  if (c.bursts != 0) g.bursts = std::max(g.bursts, 1) + c.bursts;
  g.slow += c.slow;
  g.overheatMultiplier += c.overheatMultiplier;
  g.projectileSize += c.projectileSize;
  g.percentageDamage += c.percentageDamage;
  g.cos += c.cos;
  g.chargeSpreadTo += c.chargeSpreadTo;
  g.chargeSpeedTo += c.chargeSpeedTo;
  g.chargeEvenSpreadTo += c.chargeEvenSpreadTo;
  g.chargeNumberOfProjectilesTo += c.chargeNumberOfProjectilesTo;
  g.chargeRecoilTo += c.chargeRecoilTo;

  if (c.destroyBulletAfter != 0) g.destroyBulletAfter = c.destroyBulletAfter;
  g.projectileColor = BlendColor(g.projectileColor, c.projectileColor);
  g.objectsToSpawn = MergeSpawns(g.objectsToSpawn, c.objectsToSpawn);
}

eng::Color ApplyCardStats::BlendColor(eng::Color gun, eng::Color card) {
  const eng::Color black = eng::Color::Black();
  if (card.r == black.r && card.g == black.g && card.b == black.b && card.a == black.a) return gun;
  if (gun.r == black.r && gun.g == black.g && gun.b == black.b && gun.a == black.a) gun = card;
  auto mix = [](float x, float y) { return std::fabs(std::sqrt((x * x + y * y) / 2)); };
  const eng::Color blend{mix(gun.r, card.r), mix(gun.g, card.g), mix(gun.b, card.b)};
  float h = 0, sat = 0, v = 0;
  blend.ToHSV(h, sat, v);
  return eng::Color::FromHSV(h, 1, 1, 1);
}

std::vector<ObjectsToSpawn> ApplyCardStats::MergeSpawns(const std::vector<ObjectsToSpawn>& gun,
                                                        const std::vector<ObjectsToSpawn>& card) {
  std::vector<ObjectsToSpawn> out = gun;
  for (const ObjectsToSpawn& entry : card) {
    bool raised = false;
    for (ObjectsToSpawn& have : out) {
      if (!SameSpawn(have, entry) || !have.scaleStacks) continue;
      have.stacks += 1;
      raised = true;
    }
    if (!raised) out.push_back(entry);
  }
  return out;
}

}  // namespace game
