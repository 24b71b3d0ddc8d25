// The settings screen of the main menu: sound, music and control side.
#pragma once
#include "menus/SettingsSwitches.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class PanelMenuSetting : public eng::Component {
 public:
  SettingsSwitches switches;

  static void Build(eng::Object& root);
  void OnSoundButton() { switches.ToggleSound(); }
  void OnMusicButton() { switches.ToggleMusic(); }
  void OnControlButton() { switches.ToggleControl(); }
  void OnBackButton();

 protected:
  void OnEnable() override { switches.Refresh(); }
};

}  // namespace game
