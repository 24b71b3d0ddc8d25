// The in-match pause screen: sound, music and control-side switches, resume and retreat.
#pragma once
#include "menus/SettingsSwitches.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace game {

class PanelPause : public eng::Component {
 public:
  SettingsSwitches switches;
  eng::Ref<eng::Object> cardParent;  // the cards picked so far go here once cards exist

  static void Build(eng::Object& root);
  void OnSoundButton() { switches.ToggleSound(); }
  void OnMusicButton() { switches.ToggleMusic(); }
  void OnControlButton() { switches.ToggleControl(); }
  void OnBackButton();
  void OnResumeButton();
  void OnRetreatButton();

 protected:
  void OnEnable() override;
};

}  // namespace game
