// Results panel: outcome and the way on.
#include "menus/PanelEndGame.h"

#include "feel/Sound.h"
#include "match/Loading.h"
#include "menus/UiController.h"
#include "menus/UiFactory.h"
#include "platform/core/World.h"
#include "platform/render/Palette.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "progression/UiText.h"

namespace game {

void PanelEndGame::Build(eng::Object& root) {
  auto* panel = root.Add<PanelEndGame>();
  UiFactory::Panel(root, "Frame", {0, 0}, {760, 460}, eng::Palette::UIPanel, 2);
  panel->titleText = &UiFactory::Label(root, "Title", "", {0, 130}, 80);
  eng::UIButton& home = UiFactory::Button(root, "HomeButton", UiText::Get(TextId::EndGameHome), {-170, -140}, {260, 90},
                                          eng::Palette::UITextDim);
  home.onClick.Add([panel] { panel->OnHomeButton(); }, panel);
  eng::UIButton& next =
      UiFactory::Button(root, "ContinueButton", UiText::Get(TextId::EndGameContinue), {170, -140}, {260, 90});
  next.onClick.Add([panel] { panel->OnContinueButton(); }, panel);
}

void PanelEndGame::Awake() {
  if (UiController* ui = UiController::Find()) ui->ShowBackdrop(false, true);
}

void PanelEndGame::Start() {
  // `win` is set by the match controller right after the copy, before this first frame.
  if (eng::UILabel* t = titleText.Get()) {
    t->SetText(UiText::Get(win ? TextId::EndGameWin : TextId::EndGameLose));
    t->color = win ? eng::Palette::AccentYellow : eng::Palette::EnemyRed;
  }
}

void PanelEndGame::OnContinueButton() {
  Sound::Play(Sound::SoundData::ButtonClick);
  if (UiController* ui = UiController::Find()) ui->ShowBackdrop(true, false);
  if (Loading* loading = Loading::Instance()) loading->LoadScene("game", true);
  GetWorld().Destroy(GetObject());
}

void PanelEndGame::OnHomeButton() {
  Sound::Play(Sound::SoundData::ButtonClick);
  if (UiController* ui = UiController::Find()) ui->ShowBackdrop(true, false);
  if (Loading* loading = Loading::Instance()) loading->LoadScene("menu", false);
  GetWorld().Destroy(GetObject());
}

}  // namespace game
