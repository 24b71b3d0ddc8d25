// The in-match pause screen: sound, music and control-side switches, resume and retreat. It
// opens over whatever the match shows and gives back, on resume, what it found.
#pragma once
#include "menus/SettingsSwitches.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace game {

class PanelPause : public eng::Component {
 public:
  SettingsSwitches switches;
  eng::Ref<eng::Object> cardParent;      // a copy of each card picked so far
  eng::Ref<eng::Object> retreatConfirm;  // the question over the pause, hidden until retreat is tapped

  static void Build(eng::Object& root);
  void OnSoundButton() { switches.ToggleSound(); }
  void OnMusicButton() { switches.ToggleMusic(); }
  void OnControlButton() { switches.ToggleControl(); }
  void OnBackButton();  // resumes, as the back button of the match itself would
  void OnResumeButton();
  // Retreat throws the match away: the first tap asks, the confirm's retreat leaves.
  void OnRetreatButton();
  void OnConfirmRetreatButton();
  void OnCancelRetreatButton();

 protected:
  void OnEnable() override;

 private:
  // The room for the picked cards, reference pixels: between the lowest switch and the buttons,
  // inside the frame's edges.
  static constexpr float kCardBandY = -152, kCardBandWidth = 680, kCardBandHeight = 84;
  static void LayOutCards(eng::Object& cards, int n);
  // What the screen looked like under the pause, put back on resume.
  bool controlsShown = false;
  bool particleShown = false;
  bool maskShown = false;
  bool cardsShown = false;
};

}  // namespace game
