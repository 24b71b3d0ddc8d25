// Map rotation.
#include "match/MapController.h"

#include "ai/PlayerAI.h"
#include "cards/ComputerCards.h"
#include "fighter/CharacterSkinHandler.h"
#include "fighter/HealthHandler.h"
#include "fighter/Holding.h"
#include "fighter/Player.h"
#include "fighter/PlayerManager.h"
#include "fighter/SpawnPoint.h"
#include "match/GameController.h"
#include "match/MapTweener.h"
#include "match/PlayerAssigner.h"
#include "menus/UiController.h"
#include "platform/core/Rng.h"
#include "platform/core/World.h"
#include "platform/render/ParticleEffect.h"
#include "progression/SaveStore.h"
#include "weapons/Gun.h"
#include "weapons/RotatingShooter.h"
#include "weapons/SpawnedAttack.h"

namespace game {

int MapController::CurrentMapId() { return SaveStore::ReadInt("CurrentMapId", 0); }
void MapController::SetCurrentMapId(int v) { SaveStore::WriteInt("CurrentMapId", v); }
int MapController::CurrentBackgroundId() { return SaveStore::ReadInt("CurrentBackgroundId", 0); }
void MapController::SetCurrentBackgroundId(int v) { SaveStore::WriteInt("CurrentBackgroundId", v); }
int MapController::CurrentFrontId() { return SaveStore::ReadInt("CurrentFrontId", 0); }
void MapController::SetCurrentFrontId(int v) { SaveStore::WriteInt("CurrentFrontId", v); }

int MapController::DrawDifferent(int count, int previous) {
  // The draw repeats until it differs from the last one; with fewer than two choices there is
  // nothing to differ from, so take what there is instead of looping for ever.
  if (count <= 0) return 0;
  if (count == 1) return 0;
  int id = previous;
  while (id == previous) id = eng::Rng::Global().Range(0, count);
  return id;
}

int MapController::GetRandomMapId() const {
  return DrawDifferent(static_cast<int>(mapTemplates.size()), CurrentMapId());
}
int MapController::GetRandomBackgroundId() const {
  return DrawDifferent(static_cast<int>(backgroundPar.size()), CurrentBackgroundId());
}
int MapController::GetRandomFrontId() const {
  return DrawDifferent(static_cast<int>(frontPar.size()), CurrentFrontId());
}

void MapController::ShowOnly(std::vector<eng::Ref<eng::ParticleEffect>>& effects, int index) {
  for (int i = 0; i < static_cast<int>(effects.size()); ++i) {
    eng::ParticleEffect* fx = effects[i].Get();
    if (!fx) continue;
    fx->GetObject().SetActive(i == index);
    if (i == index) fx->Play();
  }
}

void MapController::FirstTimeShowMap() {
  SpawnMap(false, true);
  if (UiController* ui = UiController::Find()) ui->GetPanel(UiController::PanelName::PanelSelectCard);
  if (PlayerAssigner* assigner = PlayerAssigner::Instance()) {
    assigner->Create(false);
    assigner->Create(true);
    assigner->Create(true);
  }
}

void MapController::SpawnMap(bool showImmediately, bool opening) {
  if (mapTemplates.empty()) return;
  const bool fixed = opening && openingMapId >= 0 && openingMapId < static_cast<int>(mapTemplates.size());
  const int id = fixed ? openingMapId : GetRandomMapId();
  SetCurrentMapId(id);
  eng::Object& map = GetWorld().Instantiate(mapTemplates[id], {0, 0, 0});
  currentMap = map.Get<MapTweener>();
  if (showImmediately && currentMap) currentMap->ShowMap();
  if (!backgroundPar.empty()) {
    SetCurrentBackgroundId(GetRandomBackgroundId());
    ShowOnly(backgroundPar, CurrentBackgroundId());
  }
  if (!frontPar.empty()) {
    SetCurrentFrontId(GetRandomFrontId());
    ShowOnly(frontPar, CurrentFrontId());
  }
  PlayerManager* pm = PlayerManager::Instance();
  GameController* gc = GameController::Find();
  if (!pm || !gc || gc->startGame) return;
  for (Player* ai : pm->GetPlayersNotInID(0, false)) {
    if (ai->healthHandler) ai->healthHandler->Revive(true);
    // The new gun and skin first: the fighter's health is made from the skin.
    if (ai->holding) ai->holding->ChangeGun();
    if (ai->skinHandler) ai->skinHandler->SetCharacterSkin();
    ai->SetHealthStats();
    if (auto* brain = ai->GetObject().Get<PlayerAI>()) brain->enableMovement = false;
    // Last: the earlier cards go onto the gun just made, and the new card's revive fills the
    // health just set.
    ComputerCards::Deal(*ai, gc->cards, ai->playerID == 2 ? gc->previousCardsAI2 : gc->previousCardsAI1);
  }
  // A human killed after the round was already won (the controller ignores that loss) must not
  // enter the next round dead.
  if (Player* human = pm->GetPlayerWithID(0); human && human->dead && human->healthHandler)
    human->healthHandler->Revive(true);
  pm->MovePlayers(GetSpawnPoints());
}

void MapController::ClearRoundLeftovers() {
  eng::World& world = GetWorld();
  for (SpawnedAttack* attack : world.FindObjectsOfType<SpawnedAttack>(true)) {
    eng::Object& root = attack->GetObject().Root();
    // Whatever rides on a fighter belongs to the fighter, not to the round.
    if (!root.IsDestroyed() && !root.Get<BaseCharacter>()) world.Destroy(root);
  }
  for (Gun* gun : world.FindObjectsOfType<Gun>(true)) world.StopTasksOf(*gun);
  for (RotatingShooter* ring : world.FindObjectsOfType<RotatingShooter>(true)) world.StopTasksOf(*ring);
}

std::vector<SpawnPoint*> MapController::GetSpawnPoints() const {
  std::vector<SpawnPoint*> out;
  if (MapTweener* map = currentMap.Get()) out = map->GetObject().GetAllInChildren<SpawnPoint>(true);
  return out;
}

}  // namespace game
