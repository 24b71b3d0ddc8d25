// The card combination rules.
#include "cards/ApplyCardStats.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <variant>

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
#include "weapons/GunFields.h"

namespace game {

namespace {

// Entries are compared by effect when both name one, and otherwise by AddToProjectile, which both
// must then name. Two entries that name nothing do not match.
bool SameSpawn(const ObjectsToSpawn& a, const ObjectsToSpawn& b) {
  if (!a.effect.empty() && !b.effect.empty()) return a.effect == b.effect;
  return !a.AddToProjectile.empty() && !b.AddToProjectile.empty() && a.AddToProjectile == b.AddToProjectile;
}

// The card's share of the projectiles (a) and of the charge projectiles (a2): a card that adds
// projectiles to a gun that already fires several changes its damage in proportion.
struct Weights {
  // At 1 the card's factor counts in full; a smaller share pulls that factor toward 1, which is no
  // change.
  float a = 1, a2 = 1;
};

// The diluted rules soften the card's factor by its share: g = 10, c = 0.5 and w.a = 0.4 give 10 *
// (1 - 0.4 * 0.5) = 8, where Multiplied would give 5.
float Fold(GunFold rule, float c, float g, const Weights& w) {
  switch (rule) {
    case GunFold::DilutedFloor:
      return std::max(0.25f, g * (1 - w.a * (1 - c)));
    case GunFold::Diluted:
      return g * (1 - w.a * (1 - c));
    case GunFold::DilutedByCharge:
      return g * (1 - w.a2 * (1 - c));
    case GunFold::Multiplied:
      return g * c;
    case GunFold::Added:
      return g + c;
    case GunFold::ReplacedWhenNonZero:
      // Zero stands for "not set by the card", so a card cannot bring a field to zero through this
      // rule.
      return c != 0 ? c : g;
    default:  // not a number a card changes on the gun (the magazine's and the lock's go elsewhere)
      return g;
  }
}
int Fold(GunFold rule, int c, int g, const Weights&) {
  switch (rule) {
    case GunFold::Added:
      return g + c;
    case GunFold::AddedToOne:
      // A gun holding 0 counts as 1 before the card adds to it: g = 0 with c = 2 gives 3, and g =
      // 4 with c = 2 gives 6. A card holding 0 leaves g as it is, even at 0.
      return c != 0 ? std::max(g, 1) + c : g;
    default:
      return g;
  }
}
// A card can switch a flag on through this rule but cannot switch it off.
bool Fold(GunFold rule, bool c, bool g, const Weights&) { return rule == GunFold::SetWhenSet ? g || c : g; }

// What a card's field holds when the card changes nothing through it.
template <class V>
V Neutral(GunFold rule, V own) {
  switch (rule) {
    case GunFold::DilutedFloor:
    case GunFold::Diluted:
    case GunFold::DilutedByCharge:
    case GunFold::Multiplied:
    case GunFold::ScalesBodyRecoil:
    case GunFold::MagazineMultiplied:
      return V(1);
    case GunFold::Added:
    case GunFold::AddedToOne:
    case GunFold::ReplacedWhenNonZero:
    case GunFold::MagazineAdded:
    case GunFold::SetWhenSet:
      return V(0);
    default:  // not carried by cards, or read only with the lock
      return own;
  }
}

}  // namespace

void ApplyCardStats::Pick() { PickCard(0, false, PickerType::Player, false); }

void ApplyCardStats::PickCard(int pickerID, bool, PickerType pickerType, bool onlyWeapon) {
  myGunStats = Get<Gun>();
  myPlayerStats = Get<CharacterStatModifiers>();
  // The block record sits on a child of the card object, unlike the gun and body records, so it
  // needs the search through the children.
  myBlock = GetInChildren<Block>(true);
  PlayerManager* pm = PlayerManager::Instance();
  if (!pm) return;
  std::vector<Player*> players;
  if (pickerType == PickerType::Player) {
    // An index outside the roster or an empty slot leaves the list empty, and the card then
    // changes nobody.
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

// Every step tolerates a missing record: a card without a gun, body or block part skips that step,
// and so does a fighter without the matching component. The closing update and revive run for
// weapon-only calls too.
void ApplyCardStats::ApplyStats(bool onlyWeapon) {
  done = true;
  BaseCharacter* b = playerToUpgrade.Get();
  if (!b) return;
  const Gun* c = myGunStats.Get();
  Gun* g = b->HeldGun();
  if (c && g) {
    // The lock is copied here because Fold leaves lock fields as they are. This branch can set the
    // lock but not release it, so a later card without one keeps it.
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
      // The clamp keeps at least one round and at most 90: a magazine of 3 with a card of -5 ends
      // at 1. Because each card clamps, the order of cards can matter near these limits.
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
    // Raised after both multipliers have changed, so listeners read the new damage and the new
    // force together.
    s->OnDamageMultiplierAction.Invoke();
    // The name is checked first, so a card naming an unregistered template adds nothing and its
    // other changes still apply.
    if (!cs->AddObjectToPlayer.empty() && eng::Templates::Has(cs->AddObjectToPlayer)) {
      eng::Transform& at = b->GetTransform();
      eng::Object& added = GetWorld().Instantiate(cs->AddObjectToPlayer, at.Position(), at.Rotation(), &at);
      s->objectsAddedToPlayer.emplace_back(&added);
    }
    s->lifeSteal += cs->lifeSteal;
    s->respawns += cs->respawns;
    s->secondsToTakeDamageOver += cs->secondsToTakeDamageOver;
    if (cs->refreshOnDamage) s->refreshOnDamage = true;
    // A flag that works the other way round: a single card with false turns automatic reload off,
    // and no later card turns it back on here.
    if (!cs->automaticReload) s->automaticReload = false;
    s->stunTime += cs->stunTime;
  }
  const Block* cb = myBlock.Get();
  if (Block* k = b->block; cb && k && !onlyWeapon) {
    // Appended without merging, so the same name from two cards stands in the list twice, unlike
    // the gun's entries.
    k->objectsToSpawn.insert(k->objectsToSpawn.end(), cb->objectsToSpawn.begin(), cb->objectsToSpawn.end());
    k->cdMultiplier *= cb->cdMultiplier;
    k->cdAdd += cb->cdAdd;
    k->forceToAdd += cb->forceToAdd;
    k->forceToAddUp += cb->forceToAddUp;
    k->additionalBlocks += cb->additionalBlocks;
    k->healing += cb->healing;
    if (cb->autoBlock) k->autoBlock = true;
  }
  // A weapon-only call does not record the card, so replaying a card for its gun changes does not
  // list it again.
  if (s && !onlyWeapon) {
    if (const Card* card = Get<Card>()) s->cards.emplace_back(CardKindName(card->cardInfo));
  }
  if (s) s->WasUpdated();
  // Must stay after the maxHealth change above, since the revive fills up to that maximum.
  if (b->healthHandler) b->healthHandler->Revive(true);
}

void ApplyCardStats::CopyGunStats(const Gun& c, Gun& g) {
  Weights w;
  // The shares are taken before the loop, which changes the projectile counts they are built from.
  // A card adding 2 to a gun firing 3 gets 2 / 5 = 0.4; for a gun firing 1 the share stays 1.
  if (c.numberOfProjectiles != 0 && g.numberOfProjectiles != 1)
    w.a = static_cast<float>(c.numberOfProjectiles) / static_cast<float>(c.numberOfProjectiles + g.numberOfProjectiles);
  if (c.chargeNumberOfProjectilesTo != 0)
    w.a2 = c.chargeNumberOfProjectilesTo / (c.chargeNumberOfProjectilesTo + g.chargeNumberOfProjectilesTo);
  for (const GunField& f : GunFields::All()) {
    std::visit(
        [&](auto member) {
          // This rule multiplies the card's field into the gun's bodyRecoil, not into the field of
          // the same name. The type test is needed because the lambda is compiled for every member
          // type in the table.
          if (f.fold == GunFold::ScalesBodyRecoil) {
            if constexpr (std::is_same_v<decltype(member), float Gun::*>) g.bodyRecoil *= c.*member;
          } else {
            g.*member = Fold(f.fold, c.*member, g.*member, w);
          }
        },
        f.member);
  }
  g.projectileColor = BlendColor(g.projectileColor, c.projectileColor);
  g.objectsToSpawn = MergeSpawns(g.objectsToSpawn, c.objectsToSpawn);
}

// Has to run before the card's authored values are written, or it would wipe them.
void ApplyCardStats::MakeNeutral(Gun& card) {
  for (const GunField& f : GunFields::All()) {
    std::visit([&](auto member) { card.*member = Neutral(f.fold, card.*member); }, f.member);
  }
}

eng::Color ApplyCardStats::BlendColor(eng::Color gun, eng::Color card) {
  const eng::Color black = eng::Color::Black();
  // Black in all four channels means "no colour chosen", on the card here and on the gun below.
  if (card.r == black.r && card.g == black.g && card.b == black.b && card.a == black.a) return gun;
  if (gun.r == black.r && gun.g == black.g && gun.b == black.b && gun.a == black.a) gun = card;
  auto mix = [](float x, float y) { return std::fabs(std::sqrt((x * x + y * y) / 2)); };
  // Each channel is a root mean square, but just the hue survives: red (1, 0, 0) with green (0, 1,
  // 0) mixes to about (0.71, 0.71, 0) and comes out as full yellow (1, 1, 0).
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
      // The search covers entries already appended from this card, so a stacking entry listed
      // twice on one card ends as one entry with a raised count. A match without scaleStacks is
      // passed over and the new entry is appended.
      if (!SameSpawn(have, entry) || !have.scaleStacks) continue;
      have.stacks += 1;
      raised = true;
    }
    if (!raised) out.push_back(entry);
  }
  return out;
}

}  // namespace game
