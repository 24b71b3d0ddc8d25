// The match checksum, read in the order the simulation made things: fighters by player id, shots and
// spawned attacks in creation order (which a deterministic run repeats).
#include "match/StateHash.h"

#include <algorithm>

#include "common/TimeHandler.h"
#include "fighter/Block.h"
#include "fighter/HealthHandler.h"
#include "fighter/Holding.h"
#include "fighter/Player.h"
#include "fighter/PlayerManager.h"
#include "match/GameController.h"
#include "platform/core/Hash64.h"
#include "platform/core/Rng.h"
#include "platform/core/World.h"
#include "progression/GameData.h"
#include "weapons/Gun.h"
#include "weapons/GunAmmo.h"
#include "weapons/MoveTransform.h"
#include "weapons/ProjectileHit.h"
#include "weapons/SpawnedAttack.h"

namespace game {
namespace {

void Vec(eng::Hash64& h, eng::Vec3 v) {
  h.F32(v.x);
  h.F32(v.y);
  h.F32(v.z);
}

// Values go into the hash in this fixed sequence, so adding, removing or reordering one changes
// the checksum of an otherwise identical match, and checksums recorded before no longer compare
// equal.
void Fighter(eng::Hash64& h, const Player& p) {
  h.I32(p.playerID);
  h.Bool(p.AI);
  h.Bool(p.dead);
  h.Bool(p.isPlaying);
  h.Bool(p.isStunned);
  h.Bool(p.isGrounded);
  h.Bool(p.isWallGrab);
  h.F32(p.health);
  h.F32(p.maxHealth);
  h.I32(p.currentJumps);
  h.F32(p.sinceGrounded);
  Vec(h, p.GetTransform().Position());
  const eng::Vec2 vel = p.Velocity();
  h.F32(vel.x);
  h.F32(vel.y);
  // A part the fighter lacks adds nothing, not even a marker, so two fighters can feed in
  // different numbers of values.
  if (p.healthHandler) {
    h.Bool(p.healthHandler->IsImmune());
    h.Bool(p.healthHandler->canTakeDamage);
  }
  // The template's name goes in rather than an address, which could differ between two runs of the
  // same match.
  if (p.holding) h.Str(p.holding->holdableTemplate);
  if (const Gun* gun = p.HeldGun()) {
    h.F32(gun->sinceAttack);
    h.Bool(gun->isReloading);
    h.F32(gun->currentCharge);
    if (const GunAmmo* mag = gun->gunAmmo.Get()) {
      h.I32(mag->currentAmmo);
      h.I32(mag->maxAmmo);
      h.F32(mag->reloadCounter);
    }
  }
  if (const Block* b = p.block) {
    h.F32(b->counter);
    h.F32(b->Cooldown());
    h.Bool(b->active);
  }
}

}  // namespace

uint64_t StateHash::Compute(eng::World& world) {
  eng::Hash64 h;
  // The generator's state comes first: one extra draw shows up here even before it has moved or
  // hurt anything.
  h.U64(eng::Rng::Global().State());
  h.I32(GameData::RoundLevel());
  h.I32(GameData::MatchLevel());
  GameController* gc = GameController::Find();
  if (!gc) return h.Value();
  h.Bool(gc->startGame);
  h.Bool(gc->gamePaused);
  h.Bool(gc->pausedByPlayer);
  h.Bool(gc->MatchOver());
  h.F32(TimeHandler::TimeScale());
  if (PlayerManager* pm = PlayerManager::Instance()) {
    eng::PooledVector<Player*> fighters = pm->Live();
    // Sorting the local list makes the result independent of the roster's own order. std::sort
    // leaves equal elements in unspecified order, so this relies on player ids being unique.
    std::sort(fighters.begin(), fighters.end(),
              [](const Player* a, const Player* b) { return a->playerID < b->playerID; });
    h.U64(fighters.size());
    for (const Player* p : fighters) Fighter(h, *p);
  }
  const auto shots = world.FindObjectsOfType<ProjectileHit>();
  // The count goes ahead of the entries to mark how many follow; with no shots, a zero is still
  // hashed.
  h.U64(shots.size());
  for (const ProjectileHit* ph : shots) {
    Vec(h, ph->GetTransform().Position());
    if (const MoveTransform* mt = ph->move.Get()) Vec(h, mt->velocity);
    h.F32(ph->damage);
  }
  // No count precedes these, as the list still includes the shots skipped below.
  for (const SpawnedAttack* sa : world.FindObjectsOfType<SpawnedAttack>()) {
    // Shots were counted above; what they and the off-hands leave behind counts here.
    if (sa->GetObject().Get<ProjectileHit>()) continue;
    h.Str(sa->GetObject().name);
    Vec(h, sa->GetTransform().Position());
  }
  return h.Value();
}

}  // namespace game
