// Character screen: title by view, play and back.
#include "menus/PanelCharacter.h"

#include "feel/Sound.h"
#include "match/Loading.h"
#include "menus/UiController.h"
#include "menus/UiFactory.h"
#include "platform/core/World.h"
#include "platform/render/Palette.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "progression/GameData.h"
#include "progression/GameFollowData.h"
#include "progression/UiText.h"

namespace game {

void PanelCharacter::Build(eng::Object& root) {
  auto* panel = root.Add<PanelCharacter>();
  UiFactory::Panel(root, "Frame", {0, 0}, {760, 520}, eng::Palette::UIPanel, 2);
  panel->titleText = &UiFactory::Label(root, "Title", UiText::Get(TextId::CharacterTitle), {0, 200}, 52);
  std::string weapon = "-", offHand = "-";
  if (GameFollowData* data = GameFollowData::Find()) {
    const int w = GameData::CurrentMainHandId(), o = GameData::CurrentOffHandId();
    if (w < static_cast<int>(data->mainHandList.size())) weapon = data->mainHandList[w].itemName;
    if (o < static_cast<int>(data->offHandList.size())) offHand = data->offHandList[o].itemName;
  }
  UiFactory::Label(root, "Weapon", weapon, {0, 70}, 40);
  UiFactory::Label(root, "OffHand", offHand, {0, 10}, 40);
  eng::UIButton& play =
      UiFactory::Button(root, "PlayButton", UiText::Get(TextId::CharacterPlay), {0, -150}, {320, 100});
  play.onClick.Add([panel] { panel->OnPlayButton(); }, panel);
  panel->playButton = &play.GetObject();
  eng::UIButton& back = UiFactory::Button(root, "BackButton", UiText::Get(TextId::CharacterBack), {-520, 280},
                                          {180, 72}, eng::Palette::UITextDim);
  back.onClick.Add([panel] { panel->OnBackButton(); }, panel);
}

void PanelCharacter::SetTitleType(TitleType type) {
  titleType = type;
  if (eng::UILabel* t = titleText.Get())
    t->SetText(UiText::Get(type == TitleType::LoadOut ? TextId::CharacterLoadOutTitle : TextId::CharacterTitle));
  if (eng::Object* p = playButton.Get()) p->SetActive(type == TitleType::LoadOut);
}

bool PanelCharacter::IsPanelCharacter() { return GameData::ReadBool("IsPanelCharacter", true); }
void PanelCharacter::SetIsPanelCharacter(bool value) { GameData::WriteBool("IsPanelCharacter", value); }

void PanelCharacter::OnPlayButton() {
  Sound::Play(Sound::SoundData::ButtonClick);
  if (Loading* loading = Loading::Instance()) loading->LoadScene("game", true);
}

void PanelCharacter::OnBackButton() {
  Sound::Play(Sound::SoundData::ButtonClick);
  if (UiController* ui = UiController::Instance()) ui->GetPanel(UiController::PanelName::PanelMenu);
}

}  // namespace game
