// What the autoplayer does each frame: hand the human to its controller and answer the panel in view.
#include "app/AutoPlay.h"

#include <cstdio>

#include "ai/PlayerAI.h"
#include "cards/ApplyCardStats.h"
#include "cards/Card.h"
#include "cards/CardTemplates.h"
#include "fighter/Player.h"
#include "fighter/PlayerManager.h"
#include "fighter/PlayerMovement.h"
#include "match/GameController.h"
#include "menus/PanelSelectCard.h"
#include "menus/UiController.h"
#include "platform/app/App.h"
#include "platform/app/CommandLine.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDriver.h"
#include "progression/GameData.h"
#include "weapons/Gun.h"

namespace game {
namespace {

// Each panel's answers, tried in order until one takes: the buttons a player presses to go on.
struct Answer {
  const char* panel;
  std::initializer_list<const char*> buttons;
};
const Answer kAnswers[] = {
    {"PanelMenu", {"PlayButton"}},
    {"PanelCharacter", {"PlayButton"}},
    {"PanelDailyReward", {"ClaimButton", "RewardPanel/ContinueButton"}},
    // The video is watched for the revive; when none can be shown the offer runs out by itself.
    {"PanelContinue", {"RevivalButton"}},
    {"PanelEndgame", {"ContinueButton"}},
    {"PanelRate", {"RateLaterButton"}},
    {"PanelPause", {"ResumeButton"}},
};

}  // namespace

AutoPlay* AutoPlay::Find() {
  return eng::World::HasCurrent() ? eng::World::Current().FindObjectOfType<AutoPlay>() : nullptr;
}

void AutoPlay::EnsureFor(eng::World& world) {
  if (!eng::RunOptions().autoplay || world.FindObjectOfType<AutoPlay>()) return;
  world.CreateObject("AutoPlay").Add<AutoPlay>();
}

std::string AutoPlay::CheckOptions(const eng::Options& options) {
  const std::string& wanted = options.autoplayCard;
  if (wanted.empty() || CardKindFromName(wanted)) return "";
  std::string kinds;
  for (std::string_view k : kCardKindNames) kinds += (kinds.empty() ? "" : ", ") + std::string(k);
  return "--autoplay-card: unknown card kind \"" + wanted + "\" (known: " + kinds + ")";
}

void AutoPlay::Pick(PanelSelectCard& panel, const std::string& wanted) {
  const std::optional<CardInfo> kind = wanted.empty() ? std::nullopt : CardKindFromName(wanted);
  if (kind && !panel.oneCardPicked) {
    auto shown = [&panel, &kind]() -> Card* {
      for (Card* c : panel.ShownCards())
        if (c->cardInfo == *kind) return c;
      return nullptr;
    };
    Card* card = shown();
    const GameController* gc = GameController::Find();
    if (!card && gc && gc->cardImageList.empty()) {
      // The match's first pick: the offer is drawn again from the wanted card alone, so every
      // match of a balance run holds it from the first round.
      for (Card* c : panel.ShownCards()) panel.GetWorld().Destroy(c->GetObject());
      panel.cardList.clear();
      panel.cardTemplates = {CardTemplates::TemplateName(*kind)};
      panel.ShowRandomCard();
      card = shown();
    }
    if (card) {
      card->OnSelect();
      if (auto* apply = card->Get<ApplyCardStats>()) apply->Pick();
    }
  }
  panel.AutoPick();
}

void AutoPlay::Update() {
  DriveHuman();
  AnswerPanel();
  WatchProgress();
}

void AutoPlay::WatchProgress() {
  const eng::Options& options = eng::RunOptions();
  if (options.matches || stopped) return;
  const double now = eng::Time::time;
  const GameController* gc = GameController::Find();
  const int match = GameData::MatchLevel(), round = GameData::RoundLevel();
  const PlayerManager* roster = PlayerManager::Instance();
  const Player* human = roster ? roster->GetPlayerWithID(0) : nullptr;
  // Outside a fight (menus, the hold between rounds) or with a round just begun, the clock
  // starts again; a fall is progress too (the revive offer, a lost match).
  if (!gc || gc->GameTimeStopped() || !human || human->dead || match != watchedMatch || round != watchedRound) {
    watchedMatch = match;
    watchedRound = round;
    roundSince = now;
    return;
  }
  if (now - roundSince < options.matchLimitSeconds) return;
  stopped = true;
  std::fprintf(stderr,
               "stickduel: autoplay: round %d of match level %d undecided after %.0f s of game time; stopping\n", round,
               match, options.matchLimitSeconds);
  eng::SetRunExitCode(1);
  GetWorld().RequestQuit();
}

void AutoPlay::DriveHuman() {
  PlayerManager* roster = PlayerManager::Instance();
  if (!roster) return;
  Player* human = roster->GetPlayerWithID(0);
  std::erase_if(brains, [](const Brain& b) { return !b.player; });  // fighters of an earlier match
  PlayerAI* brain = human ? BrainOf(*human) : nullptr;
  if (!brain) return;
  const eng::AutoplayStyle style = eng::RunOptions().autoplayStyle;
  if (style != eng::AutoplayStyle::Ai) {
    // Nobody steers: the fighter stays where it lands. Standing, it holds the trigger as a
    // player holding the fire key does (the gun decides when a held trigger fires).
    if (style == eng::AutoplayStyle::Stand && human->isPlaying && !human->dead) {
      if (Gun* gun = human->HeldGun()) gun->Attack(gun->currentCharge, false, 1, 1, true);
    }
    return;
  }
  if (!brain->Enabled()) {
    brain->SetEnabled(true);
    // The keys no longer steer: the controller writes the move direction.
    if (human->movement) human->movement->controlledElseWhere = true;
  }
  // The human goes when the computer fighters go: the match releases them together after the
  // countdown and holds them together through a map change.
  bool go = false;
  for (Player* p : roster->GetPlayersNotInID(0, false)) {
    if (const PlayerAI* ai = BrainOf(*p)) go |= ai->enableMovement;
  }
  brain->enableMovement = go;
}

PlayerAI* AutoPlay::BrainOf(Player& p) {
  for (Brain& b : brains) {
    if (b.player.Get() != &p) continue;
    if (!b.ai) b.ai = p.GetObject().Get<PlayerAI>();
    return b.ai.Get();
  }
  brains.push_back({eng::Ref<Player>(&p), eng::Ref<PlayerAI>(p.GetObject().Get<PlayerAI>())});
  return brains.back().ai.Get();
}

void AutoPlay::AnswerPanel() {
  UiController* ui = UiController::Find();
  const eng::Object* panel = ui ? ui->currentPanel.Get() : nullptr;
  const std::string name = panel ? panel->name : "";
  const double now = eng::Time::unscaledTime;
  if (name != panelShown) {
    panelShown = name;
    shownSince = now;
    lastTry = -1;
  }
  if (!panel || now - shownSince < lookSeconds || (lastTry >= 0 && now - lastTry < lookSeconds)) return;
  lastTry = now;
  if (name == "PanelSelectCard") {
    if (auto* pick = panel->Get<PanelSelectCard>()) Pick(*pick, eng::RunOptions().autoplayCard);
    return;
  }
  // An advertisement in front is watched to its end, as the player would.
  if (GetWorld().FindByPath("HouseAd")) return;
  for (const Answer& a : kAnswers) {
    if (name != a.panel) continue;
    for (const char* button : a.buttons) {
      const std::string path = "UI/Panels/" + name + "/" + button;
      // Only what can be pressed now: a disabled or hidden button is no answer yet.
      const eng::Object* o = GetWorld().FindByPath(path);
      const eng::UIButton* b = o && o->ActiveInHierarchy() ? o->Get<eng::UIButton>() : nullptr;
      if (b && b->isEnabled && eng::UIDriver::Click(GetWorld(), path)) return;
    }
  }
}

}  // namespace game
