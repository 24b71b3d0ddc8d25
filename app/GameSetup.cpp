// The scenes of the game, the templates they copy, and where a run starts.
#include "app/GameSetup.h"

#include "ai/PathTuning.h"
#include "app/GameScene.h"
#include "app/PersistentUi.h"
#include "app/armory/ArmoryScene.h"
#include "app/icons/CardSheetScene.h"
#include "app/icons/IconSheetScene.h"
#include "app/sandbox/SandboxScene.h"
#include "cards/CardTemplates.h"
#include "common/MatchTuning.h"
#include "feel/Backdrop.h"
#include "feel/EffectLook.h"
#include "feel/MenuMusic.h"
#include "feel/ShowDamage.h"
#include "fighter/CharacterStats.h"
#include "fighter/DeathEffect.h"
#include "fighter/FighterConfig.h"
#include "fighter/FighterTuning.h"
#include "match/FighterTemplates.h"
#include "match/MapData.h"
#include "match/MatchDump.h"
#include "menus/DailyReward.h"
#include "menus/MenuTuning.h"
#include "menus/PanelRegistry.h"
#include "menus/UiController.h"
#include "platform/app/Dump.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Palette.h"
#include "progression/Catalogue.h"
#include "progression/ContentText.h"
#include "progression/DailyMissionInfo.h"
#include "progression/DrSlotList.h"
#include "progression/PrizeInfo.h"
#include "progression/UiText.h"
#include "weapons/AttackTemplates.h"
#include "weapons/OffHandGuns.h"
#include "weapons/WeaponTemplates.h"

namespace game {
namespace {

// Builds the start-up and menu scenes on a shared camera and holds the one routine that readies
// the game for a run. That routine loads the data files in turn and stops at the first error,
// registers the templates made from them, and then hands the engine the scene builders by name.
// Both builders here end up with the same persistent interface through EnsurePersistentUi, and
// differ in whether they ask for the start-up loader.
void MainCamera(eng::World& world) {
  eng::Object& cam = world.CreateObject("Main Camera");
  cam.GetTransform().SetPosition({0, 0, -10});
  auto* camera = cam.Add<eng::Camera>();
  camera->orthographicSize = 5;
  camera->backgroundColor = eng::Palette::Sky;
}

// The true flag asks for the loader's screen, which EnsurePersistentUi adds only when it is
// building the interface for the first time.
void BuildStartup(eng::World& world) {
  MainCamera(world);
  EnsurePersistentUi(world, true);
}

void BuildMenu(eng::World& world) {
  MainCamera(world);
  // The arenas' scenery behind the menu panels, so the game looks like one place throughout.
  world.CreateObject("Backdrop").Add<Backdrop>();
  // With false, a run that opens straight on the menu gets the interface without a start-up loader
  // covering it.
  EnsurePersistentUi(world, false);
  // The character screen's health and damage figures come from the scene's calculator.
  world.CreateObject("CharacterStats").Add<CharacterStats>();
  auto* music = world.CreateObject("MenuMusic").Add<MenuMusic>();
  music->clips = {eng::Assets("sounds/music_menu_sunny"), eng::Assets("sounds/music_menu_cool")};
  // The volume is halved only if the component already holds a source at this point; with none,
  // nothing is set.
  if (eng::AudioSource* source = music->audioSource.Get()) source->volume = 0.5f;
  // Opens the reward calendar when a new day's reward waits.
  world.CreateObject("DailyReward").Add<DailyReward>();
}

}  // namespace

// An empty result means success. Any fault returns at once, and since scenes are registered last,
// a run with faulty data has no scene registered here, though templates registered before the
// fault stay registered.
std::string RegisterGame() {
  // Authored data is checked here, before anything runs: a fault names its file and field.
  if (auto catalogue = Catalogue::Load(Catalogue::AssetDir()); !catalogue.Ok()) return catalogue.error;
  if (auto maps = MapData::Load(Catalogue::AssetDir() + "/maps/maps.json"); !maps.Ok()) return maps.error;
  // The text loaders return the fault itself rather than a result object, so here a non-empty
  // string is the failure.
  if (std::string texts = UiText::LoadAll(); !texts.empty()) return texts;
  if (auto days = DrSlotList::Load(DrSlotList::DefaultPath()); !days.Ok()) return days.error;
  if (auto pool = DailyMissionInfo::Load(DailyMissionInfo::DefaultPath()); !pool.Ok()) return pool.error;
  if (auto wheel = PrizeInfo::Load(PrizeInfo::DefaultPath()); !wheel.Ok()) return wheel.error;
  if (auto tuning = MatchTuning::Load(MatchTuning::DefaultPath()); !tuning.Ok()) return tuning.error;
  if (auto tuning = MenuTuning::Load(MenuTuning::DefaultPath()); !tuning.Ok()) return tuning.error;
  if (auto look = EffectLook::Load(EffectLook::DefaultPath()); !look.Ok()) return look.error;
  if (auto tuning = FighterTuning::Load(FighterTuning::DefaultPath()); !tuning.Ok()) return tuning.error;
  if (auto tuning = PathTuning::Load(PathTuning::DefaultPath()); !tuning.Ok()) return tuning.error;
  // What shots spawn and what the off-hands fire first: the weapons name them.
  auto attacks = AttackTemplates::Load(AttackTemplates::DefaultPath());
  if (!attacks.Ok()) return attacks.error;
  AttackTemplates::Register(attacks.records);
  auto offHandGuns = OffHandGuns::Load(OffHandGuns::DefaultPath());
  if (!offHandGuns.Ok()) return offHandGuns.error;
  OffHandGuns::Register(offHandGuns.records);
  auto weapons = WeaponTemplates::Load(WeaponTemplates::DefaultPath());
  if (!weapons.Ok()) return weapons.error;
  // Register takes the records as an lvalue after the error check, so a file that failed to load
  // never reaches the templates.
  WeaponTemplates::Register(weapons.records);
  // Cards name the shots' riders and blasts above.
  auto cards = CardTemplates::Load(CardTemplates::DefaultPath());
  if (!cards.Ok()) return cards.error;
  CardTemplates::Register(cards.records);
  // Every name and description the data shows, in both languages.
  if (std::string texts = ContentText::LoadAll(); !texts.empty()) return texts;
  // The catalogue's keys and the cards' keys are gathered into one list, so a single MissingKeys
  // call covers both. This has to follow ContentText::LoadAll, which reads the texts being
  // checked.
  std::vector<std::string> keys = ContentText::KeysOf(Catalogue::Shared());
  // The card records are read a second time here, after Register, so they must not be moved into
  // that call.
  for (std::string& key : CardTemplates::TextKeys(cards.records)) keys.push_back(std::move(key));
  if (std::string missing = ContentText::MissingKeys(keys); !missing.empty()) return missing;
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
  // Reports the name of the open panel, or JSON null when there is no controller or it has no
  // current panel.
  eng::Dump::AddSection("panel", [](eng::World&) -> nlohmann::json {
    const UiController* ui = UiController::Find();
    const eng::Object* panel = ui ? ui->currentPanel.Get() : nullptr;
    return panel ? nlohmann::json(panel->name) : nlohmann::json();
  });
  // These scenes sit behind the same checks as the game itself, so a fault in any data file keeps
  // them from being registered too.
  eng::Scenes::Register("sandbox", sandbox::BuildSandbox);
  eng::Scenes::Register("armory", armory::BuildArmory);
  eng::Scenes::Register("icons", icons::BuildIconSheet);
  eng::Scenes::Register("cards", icons::BuildCardSheet);
  return {};
}

}  // namespace game
