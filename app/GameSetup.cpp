// The scenes of the game, the templates they copy, and where a run starts.
#include "app/GameSetup.h"

#include "app/GameScene.h"
#include "app/PersistentUi.h"
#include "app/armory/ArmoryScene.h"
#include "app/sandbox/SandboxScene.h"
#include "common/MatchTuning.h"
#include "feel/ShowDamage.h"
#include "fighter/CharacterStats.h"
#include "fighter/DeathEffect.h"
#include "fighter/FighterConfig.h"
#include "fighter/FighterTuning.h"
#include "match/FighterTemplates.h"
#include "match/MapData.h"
#include "match/MatchDump.h"
#include "menus/PanelRegistry.h"
#include "platform/app/Dump.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Palette.h"
#include "progression/Catalogue.h"
#include "progression/UiText.h"
#include "weapons/WeaponTemplates.h"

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
  // The character screen's health and damage figures come from the scene's calculator.
  world.CreateObject("CharacterStats").Add<CharacterStats>();
}

}  // namespace

std::string RegisterGame() {
  // Authored data is checked here, before anything runs: a fault names its file and field.
  if (auto catalogue = Catalogue::Load(Catalogue::AssetDir()); !catalogue.Ok()) return catalogue.error;
  if (auto maps = MapData::Load(Catalogue::AssetDir() + "/maps/maps.json"); !maps.Ok()) return maps.error;
  if (auto texts = UiText::Load(UiText::DefaultPath()); !texts.Ok()) return texts.error;
  if (auto tuning = MatchTuning::Load(MatchTuning::DefaultPath()); !tuning.Ok()) return tuning.error;
  if (auto tuning = FighterTuning::Load(FighterTuning::DefaultPath()); !tuning.Ok()) return tuning.error;
  auto weapons = WeaponTemplates::Load(WeaponTemplates::DefaultPath());
  if (!weapons.Ok()) return weapons.error;
  WeaponTemplates::Register(weapons.records);
  auto fighter = FighterConfig::Load(FighterConfig::DefaultPath());
  if (!fighter.Ok()) return fighter.error;
  FighterTemplates::Register(fighter.config);
  MapData::RegisterTemplates();
  DeathEffect::RegisterTemplates();
  ShowDamage::RegisterTemplates();
  PanelRegistry::RegisterTemplates();
  eng::Scenes::Register("startup", BuildStartup);
  eng::Scenes::Register("menu", BuildMenu);
  eng::Scenes::Register("game", BuildGameScene);
  eng::Dump::AddSection("match", MatchDump::Build);
  eng::Scenes::Register("sandbox", sandbox::BuildSandbox);
  eng::Scenes::Register("armory", armory::BuildArmory);
  return {};
}

}  // namespace game
