// Revive offer.
#include "menus/PanelContinue.h"

#include <cmath>

#include "feel/Sound.h"
#include "fighter/HealthHandler.h"
#include "fighter/Player.h"
#include "fighter/PlayerManager.h"
#include "match/GameController.h"
#include "menus/UiFactory.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Palette.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "progression/DailyMission.h"
#include "progression/GameData.h"
#include "progression/UiText.h"
#include "services/GameEventTrackerProRMK.h"
#include "services/TalvoBridge.h"

namespace game {
namespace {
// Offers the player one revive while a count runs down from 5. OnEnable freezes the players and
// starts Countdown; the offer then ends by timeout, by refusal, or by a completed video that leads
// to Revive. Each ending sets spent, clears the saved permission to watch for a revive and
// destroys the panel. While videoPending is set the count stands still and the revive button does
// nothing.
constexpr int kWatchRewardedVideoMission = 4;
std::string Whole(float v) { return std::to_string(std::lround(v)); }
}  // namespace

void PanelContinue::Build(eng::Object& root) {
  auto* panel = root.Add<PanelContinue>();
  UiFactory::Frame(root, {0, 0}, {640, 460}, 2);
  UiFactory::Label(root, "Title", UiText::Get(TextId::ReviveTitle), {0, 150}, 60);
  panel->counterText = &UiFactory::Label(root, "Counter", "5", {0, 40}, 110);
  eng::UIButton& revive = UiFactory::Button(root, "RevivalButton", UiText::Get(TextId::ReviveRevive), {0, -90},
                                            {300, 90}, eng::Palette::HealthGreen);
  revive.onClick.Add([panel] { panel->OnRevivalButton(); }, panel);
  panel->revivalButton = &revive;
  eng::UIButton& no = UiFactory::Button(root, "NoTksButton", UiText::Get(TextId::ReviveDecline), {0, -185}, {220, 64},
                                        eng::Palette::UITextDim);
  no.onClick.Add([panel] { panel->OnNoTksButton(); }, panel);
}

// Revive is the one place that passes false; after a timeout or a refusal this class leaves the
// players frozen.
void PanelContinue::Freeze(bool frozen) {
  PlayerManager* pm = PlayerManager::Instance();
  if (!pm) return;
  const int n = static_cast<int>(pm->players.size());
  for (int i = 0; i < n; ++i) {
    pm->SetPlayersSimulated(!frozen, i);
    pm->SetPlayersKinematic(frozen, i);
  }
  pm->EnablePlayersCollider(!frozen);
  pm->SetPlayerCanTakeDamage(!frozen);
}

void PanelContinue::OnEnable() {
  GameController::ShowMovementControls(false);
  Freeze(true);
  // Shown again after a pause covered it: the count goes on from the number it showed.
  if (!offerOpened) {
    offerOpened = true;
    counter = 5;
  }
  if (eng::UILabel* t = counterText.Get()) t->SetText(Whole(counter));
  // Countdown begins with a full second at the number shown, so an offer resumed at 3 holds the 3
  // for a second before going to 2.
  StartTask(Countdown());
}

// A second of the count; the seconds a pending video plays do not count, or the offer would run
// out while the player watches the video that takes it.
eng::Task PanelContinue::OneSecond() {
  float waited = 0;
  // Summed frame times can end a hair below 1; the small tolerance keeps that from costing an
  // extra frame.
  while (waited < 1 - 1e-4f) {
    co_await eng::NextFrame{};
    if (!videoPending) waited += eng::Time::deltaTime;
  }
}

eng::Task PanelContinue::Countdown() {
  co_await OneSecond();
  // From 5 the numbers 5, 4, 3, 2 and 1 each stand for a second, so the offer lasts five seconds
  // and 0 is never shown.
  while (counter > 1) {
    counter -= 1;
    if (eng::UILabel* t = counterText.Get()) t->SetText(Whole(counter));
    co_await OneSecond();
  }
  // Marked before the match is ended, so a press or a video report from here on finds the offer
  // closed.
  spent = true;
  GameData::SetCanWatchRevive(false);
  if (GameController* gc = GameController::Find()) gc->EndGame(false, 3);
  GetWorld().Destroy(GetObject());
}

void PanelContinue::OnRevivalButton() {
  if (videoPending || spent) return;
  Sound::Play(Sound::SoundData::ButtonClick);
  TalvoBridge* bridge = TalvoBridge::Find();
  if (!bridge) return;
  // The callbacks hold a reference instead of this, because the panel may be destroyed before the
  // video reports back; Get then gives null and nothing is granted.
  eng::Ref<PanelContinue> self(this);
  // Set before the video is requested: an answer arriving during the call would otherwise be
  // overwritten, and the count would stay stopped.
  videoPending = true;
  if (eng::UIButton* b = revivalButton.Get()) b->isEnabled = false;
  // The revive is granted on the completion report only, never on the press, and only while
  // this offer still stands.
  const bool shown = bridge->ShowRewarded(
      [self] {
        if (PanelContinue* panel = self.Get()) {
          panel->VideoAnswered();
          if (!panel->spent) panel->Revive();
        }
      },
      [self] {
        if (PanelContinue* panel = self.Get()) panel->VideoAnswered();
      });
  // A video that was not shown is treated as an answer, so the count goes on and the button can be
  // pressed again.
  if (!shown) VideoAnswered();
}

void PanelContinue::VideoAnswered() {
  videoPending = false;
  if (eng::UIButton* b = revivalButton.Get()) b->isEnabled = true;
}

void PanelContinue::Revive() {
  // Closes the offer first, so nothing called below can bring about a second revive.
  spent = true;
  if (PlayerManager* pm = PlayerManager::Instance()) {
    // Runs while the players are still frozen and cannot take damage; Freeze(false) below lifts
    // both.
    if (Player* human = pm->GetPlayerWithID(0); human && human->healthHandler) human->healthHandler->CallRevive();
  }
  GameData::SetCanWatchRevive(false);
  GameEventTrackerProRMK::OnPlayerWatchVideoToRespawn();
  Freeze(false);
  GameController::ShowMovementControls(true);
  // Counted here and not at the press, so only a completed video moves the mission forward.
  DailyMission::AddProgress(kWatchRewardedVideoMission, 1);
  if (GameController* gc = GameController::Find()) gc->OnPlayerRevived();
  GetWorld().Destroy(GetObject());
}

void PanelContinue::OnNoTksButton() {
  // A pending video does not block the refusal; its later report finds the offer spent or the
  // panel gone, and revives nobody.
  if (spent) return;
  spent = true;
  GameData::SetCanWatchRevive(false);
  if (GameController* gc = GameController::Find()) gc->EndGame(false, 3);
  Sound::Play(Sound::SoundData::ButtonClick);
  GetWorld().Destroy(GetObject());
}

}  // namespace game
