// The scenes of the game, the templates they copy, and where a run starts.
#include "app/GameSetup.h"

#include "app/GameScene.h"
#include "app/PersistentUi.h"
#include "app/sandbox/SandboxScene.h"
#include "feel/ShowDamage.h"
#include "fighter/DeathEffect.h"
#include "fighter/FighterConfig.h"
#include "fighter/FighterTemplates.h"
#include "match/MapData.h"
#include "match/MatchDump.h"
#include "menus/PanelCharacter.h"
#include "menus/PanelContinue.h"
#include "menus/PanelEndGame.h"
#include "menus/PanelMenu.h"
#include "menus/PanelMenuSetting.h"
#include "menus/PanelPause.h"
#include "menus/PanelSelectCard.h"
#include "platform/app/Dump.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Palette.h"
#include "progression/Catalogue.h"

namespace game {
namespace {

void MainCamera(eng::World& world) {
  eng::Object& cam = world.CreateObject("Main Camera");
  cam.GetTransform().SetPosition({0, 0, -10});
  auto* camera = cam.Add<eng::Camera>();
  camera->orthographicSize = 5;
  camera->backgroundColor = eng::Palette::Sky;
}

void BuildStartup(eng::World& world) {
  MainCamera(world);
  EnsurePersistentUi(world, true);
}

void BuildMenu(eng::World& world) {
  MainCamera(world);
  EnsurePersistentUi(world, false);
}

}  // namespace

std::string RegisterGame() {
  // Authored data is checked here, before anything runs: a fault names its file and field.
  if (auto catalogue = Catalogue::Load(Catalogue::AssetDir()); !catalogue.Ok()) return catalogue.error;
  if (auto maps = MapData::Load(Catalogue::AssetDir() + "/maps/maps.json"); !maps.Ok()) return maps.error;
  auto fighter = FighterConfig::Load(FighterConfig::DefaultPath());
  if (!fighter.Ok()) return fighter.error;
  FighterTemplates::Register(fighter.config);
  MapData::RegisterTemplates();
  DeathEffect::RegisterTemplates();
  ShowDamage::RegisterTemplates();
  eng::Templates::Register("PanelMenu", PanelMenu::Build);
  eng::Templates::Register("PanelMenuSetting", PanelMenuSetting::Build);
  eng::Templates::Register("PanelSelectCard", PanelSelectCard::Build);
  eng::Templates::Register("PanelEndgame", PanelEndGame::Build);
  eng::Templates::Register("PanelContinue", PanelContinue::Build);
  eng::Templates::Register("PanelPause", PanelPause::Build);
  eng::Templates::Register("PanelCharacter", PanelCharacter::Build);
  eng::Scenes::Register("startup", BuildStartup);
  eng::Scenes::Register("menu", BuildMenu);
  eng::Scenes::Register("game", BuildGameScene);
  eng::Dump::AddSection("match", MatchDump::Build);
  eng::Scenes::Register("sandbox", sandbox::BuildSandbox);
  return {};
}

}  // namespace game
