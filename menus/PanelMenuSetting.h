// The settings screen of the main menu: sound, music, control side and language.
#pragma once
#include "menus/SettingsSwitches.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "progression/Language.h"

namespace game {

class PanelMenuSetting : public eng::Component {
 public:
  SettingsSwitches switches;

  static void Build(eng::Object& root);
  void OnSoundButton() { switches.ToggleSound(); }
  void OnMusicButton() { switches.ToggleMusic(); }
  void OnControlButton() { switches.ToggleControl(); }
  void OnLanguageButton(Lang lang);
  void OnBackButton();

 protected:
  void OnEnable() override { switches.Refresh(); }
};

}  // namespace game
