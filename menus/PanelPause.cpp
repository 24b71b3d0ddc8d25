// Pause screen.
#include "menus/PanelPause.h"

#include "feel/Sound.h"
#include "match/GameController.h"
#include "match/Loading.h"
#include "menus/UiController.h"
#include "menus/UiFactory.h"
#include "platform/core/World.h"
#include "platform/render/Palette.h"
#include "platform/ui/UIButton.h"
#include "progression/GameData.h"
#include "progression/UiText.h"

namespace game {

void PanelPause::Build(eng::Object& root) {
  auto* panel = root.Add<PanelPause>();
  UiFactory::Panel(root, "Frame", {0, 0}, {720, 560}, eng::Palette::UIPanel, 2);
  UiFactory::Label(root, "Title", UiText::Get(TextId::PauseTitle), {0, 220}, 60);
  panel->switches = SettingsSwitches::Build(root, 110, panel);
  panel->cardParent = &UiFactory::Node(root, "Cards", {0, -140});
  eng::UIButton& resume =
      UiFactory::Button(root, "ResumeButton", UiText::Get(TextId::PauseResume), {150, -220}, {240, 84});
  resume.onClick.Add([panel] { panel->OnResumeButton(); }, panel);
  eng::UIButton& retreat = UiFactory::Button(root, "RetreatButton", UiText::Get(TextId::PauseRetreat), {-150, -220},
                                             {240, 84}, eng::Palette::EnemyRed);
  retreat.onClick.Add([panel] { panel->OnRetreatButton(); }, panel);
}

void PanelPause::OnEnable() {
  controlsShown = GameController::MovementControlsShown();
  GameController::ShowMovementControls(false);
  if (UiController* ui = UiController::Find()) {
    particleShown = ui->bgParticle && ui->bgParticle->ActiveSelf();
    maskShown = ui->bgMask && ui->bgMask->ActiveSelf();
    ui->ShowBackdrop(false, true);
  }
  if (GameController* gc = GameController::Find()) gc->pausedByPlayer = true;
  switches.Refresh();
}

void PanelPause::OnBackButton() {
  Sound::Play(Sound::SoundData::ButtonClick);
  UiController* ui = UiController::Find();
  if (!ui) return;
  // Leaving for the main menu replaces the pause and what it covered; it does not resume.
  ui->CloseOverlay();
  ui->GetPanel(UiController::PanelName::PanelMenu);
}

void PanelPause::OnResumeButton() {
  Sound::Play(Sound::SoundData::ButtonClick);
  GameController::ShowMovementControls(controlsShown);
  if (GameController* gc = GameController::Find()) gc->pausedByPlayer = false;
  UiController* ui = UiController::Find();
  if (!ui) {
    GetWorld().Destroy(GetObject());
    return;
  }
  ui->ShowBackdrop(particleShown, maskShown);
  // The covered panel comes back as it was; one opened under the pause starts now.
  ui->CloseOverlay();
}

void PanelPause::OnRetreatButton() {
  GameData::SetShopWarning(true);
  Sound::Play(Sound::SoundData::ButtonClick);
  GetWorld().Destroy(GetObject());
  if (Loading* loading = Loading::Instance()) loading->LoadScene("menu", false);
}

}  // namespace game
