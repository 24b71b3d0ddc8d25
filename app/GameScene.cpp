// Layout of the game scene.
#include "app/GameScene.h"

#include "ai/ArenaPaths.h"
#include "app/PersistentUi.h"
#include "app/RunChoices.h"
#include "common/GameTimer.h"
#include "common/MatchTuning.h"
#include "common/TimeHandler.h"
#include "feel/Backdrop.h"
#include "feel/CameraShake.h"
#include "feel/GamefeelManager.h"
#include "feel/ImpactSparks.h"
#include "feel/ShowDamage.h"
#include "fighter/CharacterStats.h"
#include "fighter/PlayerManager.h"
#include "match/ArenaBounds.h"
#include "match/GameController.h"
#include "match/MapAmbience.h"
#include "match/MapController.h"
#include "match/MapData.h"
#include "match/PlayerAssigner.h"
#include "menus/UiController.h"
#include "menus/UiFactory.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Palette.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFilledSprite.h"
#include "platform/ui/UILabel.h"

namespace game {

void BuildGameScene(eng::World& world) {
  eng::Object& cam = world.CreateObject("Main Camera");
  cam.GetTransform().SetPosition({0, 0, -10});
  auto* camera = cam.Add<eng::Camera>();
  camera->orthographicSize = 5;
  camera->backgroundColor = eng::Palette::Sky;
  // The nudge goes out and comes back within one run of the tween, so the camera always
  // settles at rest, and a new shake restarts it from there.
  auto* shake = cam.Add<CameraShake>();
  shake->time = MatchTuning::Shared().cameraShakeSeconds;
  shake->mag = MatchTuning::Shared().cameraShakeMagnitude;
  if (auto* tween = cam.Get<eng::TweenPosition>()) {
    tween->style = eng::Tween::Style::Once;
    tween->curve = eng::Curve({{0, 0, 0, 0}, {0.25f, 1, 0, 0}, {1, 0, 0, 0}});
  }
  world.CreateObject("Backdrop").Add<Backdrop>();
  EnsurePersistentUi(world, false);
  // Found by type: fighters read their level and talent scaling from it when they start.
  world.CreateObject("CharacterStats").Add<CharacterStats>();

  eng::Object& match = world.CreateObject("GameController");
  match.Add<TimeHandler>();
  // The kick bus of shots, hits, landings, blocks and deaths.
  match.Add<GamefeelManager>();
  // Pooled sparks where shots strike walls and fighters.
  match.Add<ImpactSparks>();
  match.Add<GameTimer>();
  // Turns each fighter's skin, level and talents into its health; without it every fighter
  // kept the template's 100 whatever it wore.
  match.Add<CharacterStats>();
  auto* roster = match.Add<PlayerManager>();
  roster->canSeePlayerMask = 1u << MapData::Shared().groundLayer;
  match.Add<PlayerAssigner>();
  // The walk graph of the arena, rescanned by the match controller. The fighters' invisible bounds
  // block a walk as a wall does (the ceiling lowered under the pause button cuts off a ledge's end),
  // so a way never leads into them.
  const MapData& mapData = MapData::Shared();
  match.Add<ArenaPaths>()->groundMask =
      (1u << mapData.groundLayer) | (mapData.bounds.enabled ? 1u << mapData.bounds.layer : 0u);
  // Invisible walls and ceilings that keep the fighters on the screen and off the match's display.
  match.Add<ArenaBounds>()->definition = MapData::Shared().bounds;
  auto* maps = match.Add<MapController>();
  for (const MapDefinition& def : MapData::Shared().maps) maps->mapTemplates.push_back(def.name);
  MapAmbience::Build(world, MapData::Shared(), *maps);
  auto* gc = match.Add<GameController>();
  RunChoices::Apply(*maps, *gc);
  auto* counter = world.CreateObject("CounterAudio", &match.GetTransform()).Add<eng::AudioSource>();
  gc->counterAudio = counter;
  gc->countClip = eng::Assets("sounds/countdown");
  gc->fightClip = eng::Assets("sounds/fight");
  auto* music = world.CreateObject("InGameMusic", &match.GetTransform()).Add<eng::AudioSource>();
  music->clip = eng::Assets("sounds/music_match");
  music->loop = true;
  music->volume = 0.5f;
  music->playOnAwake = true;
  gc->inGameMusic = music;

  // The match's own display sits below every panel (depths under 0) and under the dimming mask, so
  // the results and the pause cover it.
  eng::Object& hud = UiFactory::Root(world, "GameUI");
  gc->levelText = &UiFactory::Label(hud, "LevelText", "", {0, 318}, 36, -60);
  gc->levelFill = &UiFactory::Bar(hud, "LevelBar", {0, 280}, {300, 24}, eng::Palette::AccentYellow, -60);
  gc->roundText = &UiFactory::Label(*gc->levelFill->GetObject().Parent(), "RoundText", "", {0, 0}, 20, -58);
  // The match's counters and the pause keep to the top edge and corner on any screen shape.
  UiFactory::Anchor(gc->levelText->GetObject(), {0, 1});
  UiFactory::Anchor(*gc->levelFill->GetObject().Parent(), {0, 1});
  eng::UILabel& count = UiFactory::Label(hud, "CountDown", "", {0, 60}, 150, -40);
  count.color = eng::Palette::AccentYellow;
  count.SetOutlineWidth(8);
  auto* pop = count.GetObject().Add<eng::TweenScale>();
  pop->from = {1.8f, 1.8f, 1};
  pop->to = {1, 1, 1};
  pop->duration = 0.3f;
  pop->SetEnabled(false);
  count.GetObject().SetActive(false);
  gc->countDownText = &count;
  eng::UILabel& taunt = UiFactory::Label(hud, "EndRoundText", "", {0, 120}, 110, -40);
  taunt.SetOutlineWidth(7);
  taunt.GetObject().SetActive(false);
  gc->endRoundText = &taunt;
  eng::UIButton& back = UiFactory::Button(hud, "BackButton", "II", {-580, 310}, {80, 70}, eng::Palette::UITextDim, -55);
  back.onClick.Add([gc] { gc->OnBackButton(); }, gc);
  UiFactory::Anchor(back.GetObject(), {-1, 1});
  world.Instantiate("MovementControls", &hud.GetTransform());
  auto* numbers = UiFactory::Node(hud, "DamageNumbers").Add<ShowDamage>();
  numbers->moveAmount = {MatchTuning::Shared().damageNumberSpread, MatchTuning::Shared().damageNumberRise};
  numbers->duration = MatchTuning::Shared().damageNumberSeconds;
  gc->showDamage = numbers;
}

void OpenScene(eng::World& world, const std::string& scene) {
  world.LoadScene(scene);
  if (scene == "game") {
    if (MapController* mc = MapController::Find()) mc->FirstTimeShowMap();
  } else if (scene == "menu") {
    if (UiController* ui = UiController::Find()) ui->OpenMenuOnArrival();
  }
}

}  // namespace game
