// Settings screen.
#include "menus/PanelMenuSetting.h"

#include "feel/Sound.h"
#include "menus/UiController.h"
#include "menus/UiFactory.h"
#include "platform/render/Palette.h"
#include "platform/ui/UIButton.h"
#include "progression/Language.h"
#include "progression/UiText.h"

namespace game {

void PanelMenuSetting::Build(eng::Object& root) {
  auto* panel = root.Add<PanelMenuSetting>();
  UiFactory::Frame(root, {0, -25}, {720, 610}, 2);
  UiFactory::Label(root, "Title", UiText::Get(TextId::SettingsTitle), {0, 205}, 60);
  panel->switches = SettingsSwitches::Build(root, 105, panel);
  // The language row: each choice is written in its own language, so a player who cannot read
  // the one shown still finds theirs.
  constexpr float kLanguageRow = -165;
  UiFactory::Label(root, "LanguageCaption", UiText::Get(TextId::SettingsLanguage), {-170, kLanguageRow}, 32);
  const struct {
    const char* name;
    TextId text;
    Lang lang;
    float x;
  } choices[] = {{"ChineseButton", TextId::SettingsChinese, Lang::Zh, 60},
                 {"EnglishButton", TextId::SettingsEnglish, Lang::En, 215}};
  for (const auto& c : choices) {
    const bool shown = Language::Current() == c.lang;
    eng::UIButton& b = UiFactory::Button(root, c.name, UiText::Get(c.text), {c.x, kLanguageRow}, {145, 70},
                                         shown ? eng::Palette::AccentYellow : eng::Palette::UITextDim);
    const Lang lang = c.lang;
    b.onClick.Add([panel, lang] { panel->OnLanguageButton(lang); }, panel);
  }
  eng::UIButton& back = UiFactory::Button(root, "BackButton", UiText::Get(TextId::SettingsBack), {0, -265}, {240, 80});
  back.onClick.Add([panel] { panel->OnBackButton(); }, panel);
}

void PanelMenuSetting::OnLanguageButton(Lang lang) {
  Sound::Play(Sound::SoundData::ButtonClick);
  // Saved, and the screens follow (this one is built again in the new language).
  if (lang != Language::Current()) Language::Set(lang);
}

void PanelMenuSetting::OnBackButton() {
  Sound::Play(Sound::SoundData::ButtonClick);
  // Without a controller the press only makes its sound.
  if (UiController* ui = UiController::Find()) ui->GetPanel(UiController::PanelName::PanelMenu);
}

}  // namespace game
