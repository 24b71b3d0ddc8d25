// Main menu panel.
#include "menus/PanelMenu.h"

#include "feel/Sound.h"
#include "menus/CoinUi.h"
#include "menus/PanelCharacter.h"
#include "menus/UiController.h"
#include "menus/UiFactory.h"
#include "platform/render/Palette.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "progression/GameData.h"
#include "progression/UiText.h"

namespace game {

void PanelMenu::Build(eng::Object& root) {
  auto* menu = root.Add<PanelMenu>();
  eng::UILabel& title = UiFactory::Label(root, "Title", UiText::Get(TextId::MainMenuTitle), {0, 170}, 96);
  title.color = eng::Palette::AccentYellow;
  title.SetOutlineWidth(6);
  UiFactory::Label(root, "Subtitle", UiText::Format(TextId::MainMenuLevel, std::to_string(GameData::MatchLevel())),
                   {0, 80}, 40);
  eng::UIButton& play = UiFactory::Button(root, "PlayButton", UiText::Get(TextId::MainMenuPlay), {0, -120}, {320, 110});
  play.onClick.Add([menu] { menu->OnPlayButton(); }, menu);
  eng::UIButton& settings = UiFactory::Button(root, "SettingButton", UiText::Get(TextId::MainMenuSettings),
                                              {-520, -280}, {200, 76}, eng::Palette::UITextDim);
  settings.onClick.Add([menu] { menu->OnSettingButton(); }, menu);
}

void PanelMenu::OnSettingButton() {
  Sound::Play(Sound::SoundData::ButtonClick);
  if (UiController* ui = UiController::Instance()) ui->GetPanel(UiController::PanelName::PanelMenuSetting);
}

void PanelMenu::Start() {
  if (UiController* ui = UiController::Instance()) ui->ShowBackdrop(true, false);
  if (CoinUi* coins = CoinUi::Find()) coins->ShowCurrency(true);
}

void PanelMenu::OnPlayButton() {
  Sound::Play(Sound::SoundData::ButtonClick);
  UiController* ui = UiController::Instance();
  if (!ui) return;
  if (eng::Object* panel = ui->GetPanel(UiController::PanelName::PanelCharacter)) {
    if (auto* character = panel->Get<PanelCharacter>()) character->SetTitleType(PanelCharacter::TitleType::LoadOut);
  }
  PanelCharacter::SetIsPanelCharacter(false);
}

}  // namespace game
