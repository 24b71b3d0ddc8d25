// Match section of the dump.
#include "match/MatchDump.h"

#include <algorithm>

#include "ai/PlayerAI.h"
#include "common/TimeHandler.h"
#include "fighter/Block.h"
#include "fighter/CharacterSkinHandler.h"
#include "fighter/CharacterStatModifiers.h"
#include "fighter/HealthHandler.h"
#include "fighter/Holding.h"
#include "fighter/Player.h"
#include "fighter/PlayerManager.h"
#include "fighter/PlayerVelocity.h"
#include "match/GameController.h"
#include "match/MapController.h"
#include "progression/GameData.h"
#include "weapons/Explosion.h"
#include "weapons/Gun.h"
#include "weapons/GunAmmo.h"
#include "weapons/MoveTransform.h"
#include "weapons/ProjectileHit.h"
#include "weapons/RotatingShooter.h"
#include "weapons/SpawnedAttack.h"

namespace game {

// Flattens the running match into one JSON object, in four steps: the controller's flags with the
// counters, the player manager's live fighters, the shots, and the other spawned attacks. The
// fighters come from the manager's roster, while shots and attacks are found by searching `world`
// by component type. Both of those name their owner by playerID, the same number a fighter entry
// carries, or -1 when no player is behind them. Parts a fighter may lack are tested before use,
// and depending on the part the key is then left out or filled with a default.
nlohmann::json MatchDump::Build(eng::World& world) {
  GameController* gc = GameController::Find();
  // The nullptr converts to a JSON null, so a caller can tell "no match" from an object with
  // fields.
  if (!gc) return nullptr;
  nlohmann::json m;
  m["startGame"] = gc->startGame;
  m["gamePaused"] = gc->gamePaused;
  m["pausedByPlayer"] = gc->pausedByPlayer;
  m["RoundLevel"] = GameData::RoundLevel();
  m["MatchLevel"] = GameData::MatchLevel();
  m["TotalRound"] = GameController::TotalRound();
  m["timeScale"] = TimeHandler::TimeScale();
  m["matchOver"] = gc->MatchOver();
  m["roundWon"] = gc->RoundWon();
  const int mapId = MapController::CurrentMapId();
  m["CurrentMapId"] = mapId;
  // Each map's template is named after the map.
  const MapController* maps = MapController::Find();
  // Both ends are checked before indexing: with 5 templates, ids 0 to 4 give a name, while -1 and
  // 5 give a null mapName.
  if (maps && mapId >= 0 && mapId < static_cast<int>(maps->mapTemplates.size())) {
    m["mapName"] = maps->mapTemplates[mapId];
  } else {
    m["mapName"] = nullptr;
  }
  // Made an array explicitly because a default-constructed json is null; with no manager or no
  // live fighter the section is then [] instead of null.
  nlohmann::json fighters = nlohmann::json::array();
  if (PlayerManager* pm = PlayerManager::Instance()) {
    for (Player* p : pm->Live()) {
      const eng::Vec3 pos = p->GetTransform().Position();
      const eng::Vec2 vel = p->Velocity();
      // nlohmann turns a braced list into an object when every element is a pair starting with a
      // string, and into an array otherwise. So the outer list becomes an object and position
      // becomes [x, y, z]; an entry that breaks the pair form would turn the whole fighter into an
      // array.
      nlohmann::json f = {{"playerID", p->playerID},
                          {"AI", p->AI},
                          {"health", p->health},
                          {"maxHealth", p->maxHealth},
                          {"dead", p->dead},
                          {"isPlaying", p->isPlaying},
                          {"position", {pos.x, pos.y, pos.z}},
                          {"velocity", {vel.x, vel.y}},
                          {"isGrounded", p->isGrounded},
                          {"isWallGrab", p->isWallGrab},
                          {"sinceGrounded", p->sinceGrounded},
                          {"currentJumps", p->currentJumps},
                          {"isStunned", p->isStunned}};
      // -1 before a skin has been applied.
      f["skinId"] = p->skinHandler && p->skinHandler->skin ? p->skinHandler->skin->skinId : -1;
      {
        // What the controller is after; a fighter it does not drive reads null and 0.
        const PlayerAI* ai = p->GetObject().Get<PlayerAI>();
        // A PlayerAI that is present but disabled counts as not driving, so whatever it still
        // holds in target and path is not reported.
        const bool driven = ai && ai->Enabled();
        const BaseCharacter* target = driven ? ai->target.Get() : nullptr;
        const Player* tp = target ? target->GetPlayer() : nullptr;
        // Both branches are wrapped in json because the conditional operator needs one common type
        // for a number and a null. A target that resolves to no player also reads null.
        f["target"] = tp ? nlohmann::json(tp->playerID) : nlohmann::json(nullptr);
        f["waypoints"] = driven ? ai->path.size() : 0;
      }
      // Without a health handler these three keys are missing, not null, so a reader has to test
      // for them; "weapon" and "offHand" below behave the same way.
      if (p->healthHandler) {
        f["immune"] = p->healthHandler->IsImmune();
        f["immunity"] = p->healthHandler->ImmunitySources();
        f["canTakeDamage"] = p->healthHandler->canTakeDamage;
      }
      if (const Gun* gun = p->HeldGun()) {
        const GunAmmo* mag = gun->gunAmmo.Get();
        const auto& list = p->weaponList;
        // The weapon's id is the place of its template in the fighter's own weapon list: the third
        // entry gives 2. With nothing held, or a template that is not in the list, the iterator is
        // end() and the id becomes -1.
        const auto it = p->holding ? std::find(list.begin(), list.end(), p->holding->holdableTemplate) : list.end();
        f["weapon"] = {{"id", it == list.end() ? -1 : static_cast<int>(it - list.begin())},
                       {"ammo", mag ? mag->currentAmmo : 0},
                       {"maxAmmo", mag ? mag->maxAmmo : 0},
                       {"reloading", gun->isReloading}};
      }
      nlohmann::json cards = nlohmann::json::array();
      // A fighter without stats still gets a "cards" key, holding an empty array.
      if (p->stats)
        for (const std::string& c : p->stats->cards) cards.push_back(c);
      f["cards"] = std::move(cards);
      {
        const Gun* gun = p->HeldGun();
        const GunAmmo* mag = gun ? gun->gunAmmo.Get() : nullptr;
        // The "weapon" entry uses only the gun's direct ammo reference. Here a search of the gun's
        // children stands in when that reference is null, so the two maxAmmo figures can differ.
        if (gun && !mag) mag = gun->GetObject().GetInChildren<GunAmmo>(true);
        // Every key is written for each fighter: without a gun its figures read 0, and without
        // stats movementSpeed reads 1.
        f["stats"] = {{"maxHealth", p->maxHealth},
                      {"damage", gun ? gun->damage : 0.f},
                      {"attackSpeed", gun ? gun->attackSpeed : 0.f},
                      {"numberOfProjectiles", gun ? gun->numberOfProjectiles : 0},
                      {"maxAmmo", mag ? mag->maxAmmo : 0},
                      {"reloadTime", mag ? mag->ReloadTime() : 0.f},
                      {"jumps", p->jumps},
                      {"movementSpeed", p->stats ? p->stats->movementSpeed : 1.f}};
      }
      if (const Block* b = p->block) {
        f["offHand"] = {
            {"id", p->OffHandId()}, {"counter", b->counter}, {"cooldown", b->Cooldown()}, {"active", b->active}};
      }
      fighters.push_back(std::move(f));
    }
  }
  m["fighters"] = std::move(fighters);
  nlohmann::json shots = nlohmann::json::array();
  for (const ProjectileHit* ph : world.FindObjectsOfType<ProjectileHit>()) {
    const eng::Vec3 pos = ph->GetTransform().Position();
    const MoveTransform* mt = ph->move.Get();
    // The speed comes from the shot's MoveTransform; a shot without one is listed with zero
    // velocity instead of being dropped.
    const eng::Vec3 vel = mt ? mt->velocity : eng::Vec3{};
    const BaseCharacter* owner = ph->ownPlayer.Get();
    const Player* op = owner ? owner->GetPlayer() : nullptr;
    shots.push_back({{"position", {pos.x, pos.y}},
                     {"velocity", {vel.x, vel.y}},
                     {"ownerID", op ? op->playerID : -1},
                     {"damage", ph->damage}});
  }
  m["projectiles"] = std::move(shots);
  nlohmann::json spawned = nlohmann::json::array();
  for (const SpawnedAttack* sa : world.FindObjectsOfType<SpawnedAttack>()) {
    const eng::Object& o = sa->GetObject();
    // Shots are listed above; only what they and the off-hands left behind counts here.
    if (o.Get<ProjectileHit>()) continue;
    // The order decides the label: an object that has an Explosion reads "Explosion" even if a
    // RotatingShooter sits below it. The explosion is looked for on the object itself, the shooter
    // through its children.
    const char* kind = o.Get<Explosion>() ? "Explosion" : o.GetInChildren<RotatingShooter>() ? "Turret" : "Other";
    const eng::Vec3 pos = sa->GetTransform().Position();
    const BaseCharacter* owner = sa->spawner.Get();
    const Player* op = owner ? owner->GetPlayer() : nullptr;
    spawned.push_back({{"kind", kind}, {"position", {pos.x, pos.y}}, {"ownerID", op ? op->playerID : -1}});
  }
  m["spawned"] = std::move(spawned);
  return m;
}

}  // namespace game
