// The match controller's sequences: countdown, between rounds, end of match.
#include "match/GameController.h"

#include <algorithm>

#include "ai/ArenaPaths.h"
#include "ai/PlayerAI.h"
#include "common/ArenaView.h"
#include "common/MatchTuning.h"
#include "common/TimeHandler.h"
#include "feel/ShowDamage.h"
#include "feel/Sound.h"
#include "fighter/Block.h"
#include "fighter/CharacterSkinHandler.h"
#include "fighter/HealthHandler.h"
#include "fighter/MovementController.h"
#include "fighter/Player.h"
#include "fighter/PlayerManager.h"
#include "match/MapController.h"
#include "match/MapTweener.h"
#include "menus/CoinUi.h"
#include "menus/PanelEndGame.h"
#include "menus/UiController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Rng.h"
#include "platform/core/World.h"
#include "platform/ui/Tween.h"
#include "platform/ui/UIFilledSprite.h"
#include "platform/ui/UILabel.h"
#include "progression/DailyMission.h"
#include "progression/GameData.h"
#include "progression/SaveStore.h"
#include "progression/UiText.h"
#include "services/GameEventTrackerProRMK.h"
#include "weapons/Gun.h"
#include "weapons/GunAmmo.h"

namespace game {
namespace {
constexpr int kWinMatchMission = 2;
constexpr int kWinRoundMission = 3;
}  // namespace

int GameController::TotalRoundFor(int m) { return static_cast<int>(MatchTuning::Shared().totalRound.At(m)); }

int GameController::TotalRound() { return TotalRoundFor(GameData::MatchLevel()); }

float GameController::AIDamageMultiplierFor(int totalRound) {
  return MatchTuning::Shared().aiDamageMultiplier.At(totalRound);
}

float GameController::AIDamageMultiplier() {
  return MatchTuning::Shared().AiDamageMultiplierAtMatchLevel(GameData::MatchLevel());
}

int GameController::PlayerKillCount() { return SaveStore::ReadIntInRange("KillCount", 0, 0, SaveStore::kMaxCount); }
namespace {

// The side that took the round cheers, whoever of it still stands; a new round calms every face.
void SetFaces(bool humanWon, bool cheer) {
  PlayerManager* pm = PlayerManager::Instance();
  if (!pm) return;
  for (Player* p : pm->Live()) {
    CharacterSkinHandler* skin = p->skinHandler;
    if (!skin) continue;
    if (!cheer) {
      skin->Idle();
    } else if (!p->dead && p->AI != humanWon) {
      skin->Win();
    }
  }
}

}  // namespace

void GameController::SetPlayerKillCount(int value) { SaveStore::WriteInt("KillCount", value); }

MovementController* GameController::GetMovementController() {
  // Inactive ones too: the controls sit on the object they hide, so once hidden they would
  // never be found again to be shown.
  return eng::World::HasCurrent() ? eng::World::Current().FindObjectOfType<MovementController>(true) : nullptr;
}

void GameController::ShowMovementControls(bool show) {
  if (MovementController* mc = GetMovementController(); mc && mc->movementGo) mc->movementGo->SetActive(show);
}

bool GameController::MovementControlsShown() {
  const MovementController* mc = GetMovementController();
  return mc && mc->movementGo && mc->movementGo->ActiveSelf();
}

PlayerManager* GameController::GetPlayerManager() const { return PlayerManager::Instance(); }
MapController* GameController::GetMapController() const { return MapController::Find(); }

GameController::GameController()
    : winTextList(UiText::List(TextListId::WinTaunts)), loseTextList(UiText::List(TextListId::LoseTaunts)) {}

void GameController::Awake() {
  // Replaces the singleton helper's duplicate check: the controller never removes itself.
  gamePaused = true;
  startGame = true;
  const eng::Vec2 half = ArenaView::Measure();
  screenSize = {half.x, half.y, 0};
  GameData::SetRoundLevel(1);
  SetPlayerKillCount(0);
  cardImageList.clear();
  // The clock and the fighters sit below the match and never call it: it listens instead.
  TimeHandler::matchPaused = [] {
    const GameController* gc = Find();
    return gc && gc->GameTimeStopped();
  };
  HealthHandler::damageNumberAction.Add(
      [this](float amount, eng::Vec3 at, bool critical, const BaseCharacter* victim) {
        if (Find() == this && showDamage) showDamage->OnTakeDamage(amount, at, critical, victim);
      },
      this);
  HealthHandler::healNumberAction.Add(
      [this](float amount, eng::Vec3 at) {
        if (Find() == this && showDamage) showDamage->OnHeal(amount, at);
      },
      this);
  HealthHandler::deathAction.Add([this](BaseCharacter& dead, BaseCharacter* killer) { OnFighterDied(dead, killer); },
                                 this);
}

void GameController::Start() {
  if (CoinUi* coins = CoinUi::Find()) coins->ShowCurrency(false);
  GameData::SetCanWatchRevive(true);
  SetAudio();
  musicSubscription = GameData::onMusicChanged.Add([this] { SetAudio(); }, this);
  SetLevelInfo();
}

void GameController::OnDestroy() { GameData::onMusicChanged.Remove(musicSubscription); }

void GameController::Update() {
  scanDelay -= TimeHandler::DeltaTime();
  if (scanDelay <= 0) {
    scanDelay = MatchTuning::Shared().pathScanInterval;
    // Moving map pieces and blocks reach the computer fighters' paths here.
    if (ArenaPaths* paths = ArenaPaths::Instance()) paths->Rescan();
  }
}

void GameController::SetAudio() {
  if (eng::AudioSource* music = inGameMusic.Get()) music->SetMute(!GameData::Music());
}

void GameController::SetLevelInfo() {
  if (eng::UILabel* label = levelText.Get())
    label->SetText(UiText::Format(TextId::MatchLevel, std::to_string(GameData::MatchLevel())));
  if (eng::UIFilledSprite* fill = levelFill.Get())
    fill->SetFillAmount(static_cast<float>(GameData::RoundLevel() - 1) / static_cast<float>(TotalRound()));
  if (eng::UILabel* round = roundText.Get())
    round->SetText(UiText::Format(TextId::MatchRound, std::to_string(std::min(GameData::RoundLevel(), TotalRound())),
                                  std::to_string(TotalRound())));
}

void GameController::PlayCounter(const eng::ClipRef& clip) {
  // The countdown is a sound effect like any other: the sound switch silences it.
  if (!GameData::Sound()) return;
  if (eng::AudioSource* a = counterAudio.Get(); a && clip) a->PlayOneShot(clip);
}

eng::Until GameController::PlayerResumed() {
  return eng::Until{[this] { return !pausedByPlayer; }};
}

void GameController::Count(const std::string& text) {
  eng::UILabel* label = countDownText.Get();
  if (!label) return;
  label->SetText(text);
  if (auto* tween = label->GetObject().Get<eng::Tween>()) {
    tween->ResetToBeginning();
    tween->PlayForward();
  }
}

void GameController::StartRound() {
  startGame = false;
  roundWon = false;
  SetFaces(false, false);
  StartTask(RoundStartSequence());
}

eng::Task GameController::RoundStartSequence() {
  // Each count lasts 0.5 s of engine time; a pause holds the count where it stands, so after
  // the resume the player still sees it out before the fighters go.
  if (eng::UILabel* label = countDownText.Get()) label->GetObject().SetActive(true);
  PlayCounter(countClip);
  Count("3");
  co_await eng::Seconds{MatchTuning::Shared().countdownStep};
  if (pausedByPlayer) co_await PlayerResumed();
  PlayCounter(countClip);
  Count("2");
  co_await eng::Seconds{MatchTuning::Shared().countdownStep};
  if (pausedByPlayer) co_await PlayerResumed();
  PlayCounter(countClip);
  Count("1");
  if (PlayerManager* pm = GetPlayerManager()) {
    for (Player* p : pm->Live()) {
      Gun* gun = p->HeldGun();
      if (GunAmmo* mag = gun ? gun->gunAmmo.Get() : nullptr) mag->ResetAmmo();
    }
  }
  co_await eng::Seconds{MatchTuning::Shared().countdownStep};
  if (pausedByPlayer) co_await PlayerResumed();
  PlayCounter(fightClip);
  Count(UiText::Get(TextId::MatchFight));
  co_await eng::Seconds{MatchTuning::Shared().countdownStep};
  if (pausedByPlayer) co_await PlayerResumed();
  if (eng::UILabel* label = countDownText.Get()) label->GetObject().SetActive(false);
  gamePaused = false;
  ShowMovementControls(true);
  if (PlayerManager* pm = GetPlayerManager()) {
    const int n = static_cast<int>(pm->players.size());
    for (int i = 0; i < n; ++i) {
      pm->SetPlayersPlaying(true, i);
      pm->SetPlayersSimulated(true, i);
      pm->SetPlayersKinematic(false, i);
    }
    pm->SetPlayerRealTargetBasedOnStage(GameData::MatchLevel());
    pm->EnablePlayersCollider(true);
    pm->SetPlayerCanTakeDamage(true);
    // A grace at the release: no computer fighter's volley lands on a human who has only just
    // been let go. An off-hand still cooling down from the last round keeps its own time.
    const float grace = MatchTuning::Shared().offHandGrace;
    for (Player* p : pm->Live()) {
      if (p->playerID == 0 || !p->block) continue;
      p->block->counter = std::min(p->block->counter, p->block->Cooldown() - grace);
    }
  }
  Invoke([this] { EnableAIPlayer(); }, MatchTuning::Shared().aiStartDelay);
}

void GameController::EnableAIPlayer() {
  if (PlayerManager* pm = GetPlayerManager()) {
    for (Player* p : pm->Live()) {
      if (p->playerID == 0) continue;
      if (auto* ai = p->GetObject().Get<PlayerAI>()) ai->enableMovement = true;
    }
  }
}

void GameController::NextRound() {
  // The match's first outcome wins: a loss waiting on the revive offer, or a decided match.
  if (matchOver || lossPending) return;
  GameData::SetRoundLevel(GameData::RoundLevel() + 1);
  SetLevelInfo();
  if (PlayerManager* pm = GetPlayerManager()) {
    pm->SetPlayersCollider(false);
    pm->SetPlayerCanTakeDamage(false);
  }
  const int total = TotalRound();
  if (total >= GameData::RoundLevel()) {
    roundWon = true;
    StartTask(BetweenRoundsSequence());
    return;
  }
  matchOver = true;
  StartTask(EndSequence(true, 3));
  DailyMission::AddProgress(kWinMatchMission, 1);
  GameData::SetMatchLevel(GameData::MatchLevel() + 1);
  // Paid with the raised level, in the same commit: nothing between here and the results (the
  // taunt, a retreat from the pause, quitting) can lose it.
  reward = MatchReward::Pay();
}

eng::Task GameController::BetweenRoundsSequence() {
  DailyMission::AddProgress(kWinRoundMission, 1);
  SetFaces(true, true);
  if (eng::UILabel* label = endRoundText.Get()) {
    label->SetText(winTextList[eng::Rng::Cosmetic().Range(0, static_cast<int>(winTextList.size()))]);
    label->GetObject().SetActive(true);
  }
  co_await eng::Seconds{MatchTuning::Shared().tauntSeconds};
  gamePaused = true;
  if (eng::UILabel* label = endRoundText.Get()) label->GetObject().SetActive(false);
  if (MapController* mc = GetMapController()) {
    mc->ClearRoundLeftovers();
    if (MapTweener* tweener = mc->CurrentMapTweener()) tweener->HideMap();
  }
  GameEventTrackerProRMK::OnPlayerCompleteRound();
}

void GameController::EndGame(bool win, float timeShowEndPanel) {
  // One outcome per match: once decided, a later win or loss (say the human dying in the
  // frame the last computer fighter died) changes nothing.
  if (matchOver) return;
  // A round already won stands: a loss reported during the map change (everyone is immune
  // then, so only a direct kill can cause it) would stall the match mid-transition.
  if (!win && roundWon) return;
  if (!win && GameData::CanWatchRevive()) {
    lossPending = true;
  } else {
    matchOver = true;
    lossPending = false;
    // A lost match pays too, now that it is decided.
    if (!reward.paid) reward = MatchReward::Pay();
  }
  StartTask(EndSequence(win, timeShowEndPanel));
}

void GameController::OnPlayerRevived() {
  lossPending = false;
  // The last computer fighter may have fallen while the loss waited on the offer; that round
  // was won, and with nobody left to fight it could otherwise never end.
  if (PlayerManager* pm = GetPlayerManager(); pm && !matchOver && pm->IsAllAIDie()) NextRound();
}

eng::Task GameController::EndSequence(bool win, float timeShowEndPanel) {
  if (!GameData::CanWatchRevive() || win) {
    SetFaces(win, true);
    if (eng::UILabel* label = endRoundText.Get()) {
      const std::vector<std::string>& list = win ? winTextList : loseTextList;
      label->SetText(list[eng::Rng::Cosmetic().Range(0, static_cast<int>(list.size()))]);
      label->GetObject().SetActive(true);
    }
    co_await eng::Seconds{timeShowEndPanel};
  } else {
    const float wait = TimeHandler::Instance() ? TimeHandler::Instance()->gameOverTime : 1.f;
    co_await eng::Seconds{wait};
    if (UiController* ui = UiController::Instance()) ui->GetPanel(UiController::PanelName::PanelContinue);
    co_return;
  }
  if (eng::UILabel* label = endRoundText.Get()) label->GetObject().SetActive(false);
  if (CoinUi* coins = CoinUi::Find()) coins->ShowCurrency(true);
  GameEventTrackerProRMK::OnPlayerCompleteMatch();
  if (UiController* ui = UiController::Instance()) {
    if (eng::Object* panel = ui->GetPanel(UiController::PanelName::PanelEndgame)) {
      if (auto* end = panel->Get<PanelEndGame>()) {
        end->win = win;
        end->reward = reward;
      }
    }
  }
}

void GameController::OnBackButton() {
  Sound::Play(Sound::SoundData::ButtonClick);
  if (UiController* ui = UiController::Instance()) ui->GetPanel(UiController::PanelName::PanelPause);
}

void GameController::OnFighterDied(BaseCharacter& dead, BaseCharacter* killer) {
  // Only the scene's controller decides, as a duplicate never runs the match.
  if (Find() != this) return;
  constexpr int kHumanID = 0;
  constexpr int kKillEnemyMission = 0;
  const auto idOf = [](const BaseCharacter* c) {
    const Player* p = c ? c->GetPlayer() : nullptr;
    return p ? p->playerID : -1;
  };
  if (idOf(&dead) == kHumanID) {
    EndGame(false, 3);
    return;
  }
  if (idOf(killer) == kHumanID) {
    SetPlayerKillCount(PlayerKillCount() + 1);
    DailyMission::AddProgress(kKillEnemyMission, 1);
  }
  if (PlayerManager* roster = PlayerManager::Instance(); roster && roster->IsAllAIDie()) NextRound();
}

}  // namespace game
