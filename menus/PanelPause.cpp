// Pause screen.
#include "menus/PanelPause.h"

#include <algorithm>

#include "feel/Sound.h"
#include "match/GameController.h"
#include "match/Loading.h"
#include "menus/CardArt.h"
#include "menus/UiController.h"
#include "menus/UiFactory.h"
#include "platform/core/World.h"
#include "platform/render/Palette.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UISprite.h"
#include "progression/GameData.h"
#include "progression/UiText.h"

namespace game {

void PanelPause::Build(eng::Object& root) {
  auto* panel = root.Add<PanelPause>();
  UiFactory::Frame(root, {0, 0}, {720, 600}, 2);
  UiFactory::Label(root, "Title", UiText::Get(TextId::PauseTitle), {0, 232}, 60);
  panel->switches = SettingsSwitches::Build(root, 110, panel);
  eng::Object& cards = UiFactory::Node(root, "Cards", {0, kCardBandY});
  auto* grid = cards.Add<eng::UIGrid>();
  grid->cellWidth = 74;
  grid->cellHeight = 90;
  panel->cardParent = &cards;
  eng::UIButton& back = UiFactory::Button(root, "BackButton", UiText::Get(TextId::CharacterBack), {-265, 240},
                                          {140, 60}, eng::Palette::UITextDim);
  back.onClick.Add([panel] { panel->OnBackButton(); }, panel);
  eng::UIButton& resume =
      UiFactory::Button(root, "ResumeButton", UiText::Get(TextId::PauseResume), {150, -240}, {240, 84});
  resume.onClick.Add([panel] { panel->OnResumeButton(); }, panel);
  eng::UIButton& retreat = UiFactory::Button(root, "RetreatButton", UiText::Get(TextId::PauseRetreat), {-150, -240},
                                             {240, 84}, eng::Palette::EnemyRed);
  retreat.onClick.Add([panel] { panel->OnRetreatButton(); }, panel);

  // Over everything of the pause, so its buttons are the only ones a finger (or Escape, which
  // presses its BackButton: cancel) reaches while it shows.
  eng::Object& confirm = UiFactory::Node(root, "RetreatConfirm");
  UiFactory::Panel(confirm, "Shade", {0, 0}, {1300, 740}, eng::Color(0, 0, 0, 0.55f), 60);
  confirm.Add<eng::UIButton>()->scaleOnPress = false;  // taps beside the question do nothing
  UiFactory::Frame(confirm, {0, 0}, {520, 300}, 61);
  UiFactory::Label(confirm, "Question", UiText::Get(TextId::PauseRetreatAsk), {0, 70}, 48, 70);
  eng::UIButton& yes = UiFactory::Button(confirm, "ConfirmRetreatButton", UiText::Get(TextId::PauseRetreatConfirm),
                                         {-120, -60}, {200, 80}, eng::Palette::EnemyRed, 70);
  yes.onClick.Add([panel] { panel->OnConfirmRetreatButton(); }, panel);
  eng::UIButton& no = UiFactory::Button(confirm, "BackButton", UiText::Get(TextId::PauseRetreatCancel), {120, -60},
                                        {200, 80}, eng::Palette::UITextDim, 70);
  no.onClick.Add([panel] { panel->OnCancelRetreatButton(); }, panel);
  confirm.SetActive(false);
  panel->retreatConfirm = &confirm;
}

void PanelPause::OnEnable() {
  controlsShown = GameController::MovementControlsShown();
  GameController::ShowMovementControls(false);
  if (UiController* ui = UiController::Find()) {
    particleShown = ui->bgParticle && ui->bgParticle->ActiveSelf();
    maskShown = ui->bgMask && ui->bgMask->ActiveSelf();
    ui->ShowBackdrop(false, true);
  }
  GameController* gc = GameController::Find();
  if (gc) gc->pausedByPlayer = true;
  switches.Refresh();
  // The cards picked so far, in order.
  eng::Object* cards = cardParent.Get();
  if (!gc || !cards || cardsShown) return;
  cardsShown = true;
  int n = 0;
  for (const int kind : gc->cardImageList) {
    eng::Object& card = UiFactory::Node(*cards, "Card" + std::to_string(n++));
    UiFactory::Panel(card, "Back", {0, 0}, {66, 84}, eng::Palette::UIPanelLight, 11);
    CardArt::Show(UiFactory::Node(card, "Art"), kind, 58, 12);
  }
  LayOutCards(*cards, n);
}

// Ten rounds of up to three picks do not fit one row of full-size cards: the row shrinks, or
// splits in two when that leaves the cards larger, so all of them stay in the band between the
// switches and the buttons.
void PanelPause::LayOutCards(eng::Object& cards, int n) {
  auto* grid = cards.Get<eng::UIGrid>();
  if (!grid || n <= 0) return;
  const auto fit = [&](int rows) {
    const int perLine = (n + rows - 1) / rows;
    return std::min({1.f, kCardBandWidth / (static_cast<float>(perLine) * grid->cellWidth),
                     kCardBandHeight / (static_cast<float>(rows) * grid->cellHeight)});
  };
  const int rows = fit(2) > fit(1) ? 2 : 1;
  const int perLine = (n + rows - 1) / rows;
  const float scale = fit(rows);
  grid->maxPerLine = perLine;
  grid->Reposition();
  // Centred in the band: the grid lays cells out rightward and downward from its origin.
  cards.GetTransform().SetLocalScale({scale, scale, 1});
  cards.GetTransform().SetLocalPosition({-0.5f * grid->cellWidth * static_cast<float>(perLine - 1) * scale,
                                         kCardBandY + 0.5f * grid->cellHeight * static_cast<float>(rows - 1) * scale,
                                         0});
}

// The main menu does not live in the game scene: opening it here left a menu over a match that
// could never resume. Back is the way back into the match.
void PanelPause::OnBackButton() { OnResumeButton(); }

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
  Sound::Play(Sound::SoundData::ButtonClick);
  if (eng::Object* confirm = retreatConfirm.Get()) {
    confirm->SetActive(true);
    return;
  }
  OnConfirmRetreatButton();
}

void PanelPause::OnCancelRetreatButton() {
  Sound::Play(Sound::SoundData::ButtonClick);
  if (eng::Object* confirm = retreatConfirm.Get()) confirm->SetActive(false);
}

void PanelPause::OnConfirmRetreatButton() {
  GameData::SetShopWarning(true);
  Sound::Play(Sound::SoundData::ButtonClick);
  GetWorld().Destroy(GetObject());
  if (Loading* loading = Loading::Instance()) loading->LoadScene("menu", false);
}

}  // namespace game
