// Settings screen.
#include "menus/PanelMenuSetting.h"

#include "feel/Sound.h"
#include "menus/UiController.h"
#include "menus/UiFactory.h"
#include "platform/render/Palette.h"
#include "platform/ui/UIButton.h"
#include "progression/UiText.h"

namespace game {

// Builds the settings screen around the shared switch block and returns to the main menu through
// UiController. The switches are stored in the component because the toggle handlers and the
// refresh on enable go through them.
void PanelMenuSetting::Build(eng::Object& root) {
  auto* panel = root.Add<PanelMenuSetting>();
  UiFactory::Frame(root, {0, -10}, {720, 520}, 2);
  UiFactory::Label(root, "Title", UiText::Get(TextId::SettingsTitle), {0, 180}, 60);
  panel->switches = SettingsSwitches::Build(root, 70, panel);
  eng::UIButton& back = UiFactory::Button(root, "BackButton", UiText::Get(TextId::SettingsBack), {0, -205}, {240, 80});
  back.onClick.Add([panel] { panel->OnBackButton(); }, panel);
}

void PanelMenuSetting::OnBackButton() {
  Sound::Play(Sound::SoundData::ButtonClick);
  // Without a controller the press only makes its sound.
  if (UiController* ui = UiController::Find()) ui->GetPanel(UiController::PanelName::PanelMenu);
}

}  // namespace game
