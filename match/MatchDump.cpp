// Match section of the dump.
#include "match/MatchDump.h"

#include "common/TimeHandler.h"
#include "fighter/CharacterSkinHandler.h"
#include "fighter/HealthHandler.h"
#include "fighter/Player.h"
#include "fighter/PlayerManager.h"
#include "fighter/PlayerVelocity.h"
#include "match/GameController.h"
#include "progression/GameData.h"

namespace game {

nlohmann::json MatchDump::Build(eng::World&) {
  GameController* gc = GameController::Find();
  if (!gc) return nullptr;
  nlohmann::json m;
  m["startGame"] = gc->startGame;
  m["gamePaused"] = gc->gamePaused;
  m["pausedByPlayer"] = gc->pausedByPlayer;
  m["RoundLevel"] = GameData::RoundLevel();
  m["MatchLevel"] = GameData::MatchLevel();
  m["TotalRound"] = GameController::TotalRound();
  m["timeScale"] = TimeHandler::timeScale;
  m["matchOver"] = gc->MatchOver();
  nlohmann::json fighters = nlohmann::json::array();
  if (PlayerManager* pm = PlayerManager::Instance()) {
    for (Player* p : pm->Live()) {
      const eng::Vec3 pos = p->GetTransform().Position();
      const eng::Vec2 vel = p->Velocity();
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
      if (p->healthHandler) {
        f["immune"] = p->healthHandler->IsImmune();
        f["immunity"] = p->healthHandler->ImmunitySources();
        f["canTakeDamage"] = p->healthHandler->canTakeDamage;
      }
      fighters.push_back(std::move(f));
    }
  }
  m["fighters"] = std::move(fighters);
  return m;
}

}  // namespace game
