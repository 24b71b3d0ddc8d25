// The main menu: the logo (its intro plays once per run of the program), the play button, the
// buttons to the shop, character screen, spin wheel, daily missions, calendar and settings, and
// their badges. A button whose screen is not in the panel table yet stays on show, dimmed.
#pragma once
#include "menus/MenuBadges.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"

namespace eng {
class TweenAlpha;
}

namespace game {

class PanelMenu : public eng::Component {
 public:
  eng::Ref<eng::TweenAlpha> logoTransition;  // fades the intro logo in and out
  eng::Ref<eng::Object> logoAnim, logo;      // the intro logo and the resting one
  float timeIn = 0.2f, timeOut = 1.2f;       // seconds before the fade-in and before the fade-out (menus/tuning.json)
  eng::Ref<eng::Object> shopWarning, characterWarning, spinWarning, missionWarning, calendarWarning;

  static void Build(eng::Object& root);
  void OnSettingButton();
  void OnShopButton();
  void OnCharacterButton();
  void OnPlayButton();
  void OnSpinButton();
  void OnDailyMissionButton();
  void OnCalendarButton();
  // Shows each badge as its query answers now.
  void RefreshBadges();

 protected:
  void Start() override;

 private:
  eng::Task LogoSequence();
  void Open(int panelName);
};

}  // namespace game
