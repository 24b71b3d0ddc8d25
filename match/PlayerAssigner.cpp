// Fighter creation at match start.
#include "match/PlayerAssigner.h"

#include "fighter/CharacterSkinHandler.h"
#include "fighter/Holding.h"
#include "fighter/Player.h"
#include "fighter/PlayerManager.h"
#include "fighter/PlayerVelocity.h"
#include "fighter/SpawnPoint.h"
#include "match/MapController.h"
#include "platform/core/Rng.h"
#include "platform/core/World.h"
#include "progression/GameData.h"

namespace game {

void PlayerAssigner::Create(bool isAi) {
  if (static_cast<int>(players.size()) >= maxPlayers) return;
  PlayerManager* pm = PlayerManager::Instance();
  MapController* mc = MapController::Find();
  if (!pm || !mc) return;
  playerIDToSet = static_cast<int>(pm->players.size());
  auto spawnPoints = mc->GetSpawnPoints();
  // A fighter whose index has no spawn point on this map is not created.
  if (playerIDToSet >= static_cast<int>(spawnPoints.size())) return;
  eng::Object& fighter = GetWorld().Instantiate(fighterTemplate, spawnPoints[playerIDToSet]->localStartPos());
  Player* player = fighter.Get<Player>();
  if (!player) return;
  if (isAi) {
    player->SetAI();
    player->offHandId = eng::Rng::Global().Range(0, 5);
  } else {
    if (player->holding && !player->weaponList.empty()) {
      // A stored id outside the list (an older or edited save) falls back to the first weapon.
      int weapon = GameData::CurrentMainHandId();
      if (weapon < 0 || weapon >= static_cast<int>(player->weaponList.size())) weapon = 0;
      player->holding->holdableTemplate = player->weaponList[static_cast<size_t>(weapon)];
    }
  }
  if (player->holding) {
    if (isAi) {
      player->holding->ChangeGun();
    } else {
      player->holding->SpawnGun();
    }
  }
  players.emplace_back(player);
  PlayerManager::RegisterPlayer(*player);
  player->AssignPlayerID(playerIDToSet);
  if (player->skinHandler) player->skinHandler->SetCharacterSkin();
  if (player->playerVel) {
    player->playerVel->simulated = false;
    player->playerVel->isKinematic = true;
  }
}

}  // namespace game
