// The one panel switcher: every screen is a panel copied from a template under one parent, at
// most one at a time, except that an overlay (the pause) is shown over the panel it finds,
// which waits hidden until the overlay closes.
#pragma once
#include <string>
#include <vector>

#include "common/DontDestroy.h"

namespace game {

class UiController : public DontDestroy<UiController> {
 public:
  enum class PanelName {
    PanelMenu,
    PanelMenuSetting,
    PanelShop,
    PanelCharacter,
    PanelInventory,
    PanelSpin,
    PanelTalent,
    PanelReady,
    PanelSelectCard,
    PanelPause,
    PanelEndgame,
    PanelDailyReward,
    DailyMission,
    PanelContinue,
  };
  static const char* NameOf(PanelName name);

  std::vector<std::string> panels;  // the templates this controller opens, each named exactly after its panel
  eng::Transform* UIParent = nullptr;
  eng::Ref<eng::Object> bgParticle;
  eng::Ref<eng::Object> bgMask;
  eng::Ref<eng::Object> currentPanel;  // the panel shown now (the overlay while one is open)
  eng::Ref<eng::Object> coveredPanel;  // the panel waiting under the open overlay
  bool logoPlayed = false;
  bool showCharacterPanel = false;

  // Copies the template named exactly after the panel. A panel replaces the one shown before
  // (none when there is no such template); while an overlay is open it replaces the covered
  // panel instead and waits, not yet started, until the overlay closes. An overlay covers the
  // panel shown now; asked for while open, it is the open one.
  eng::Object* GetPanel(PanelName panelName);
  // Removes the open overlay and shows the covered panel again; that panel, or none.
  eng::Object* CloseOverlay();
  bool OverlayOpen() const { return static_cast<bool>(overlayPanel); }
  void ShowBackdrop(bool particle, bool mask);
  // Arriving in the menu scene: the main menu, unless the reward calendar has just opened for
  // a new day. A stale "NewDayOpen" never leaves the screen empty.
  void OpenMenuOnArrival();
  // Opens the panel shown now afresh (none while an overlay is open), so its texts are read again.
  void RebuildShownPanel();

 protected:
  void Start() override;

 private:
  eng::Object* OpenOverlay(const std::string& templateName);
  bool HasTemplate(const std::string& templateName) const;
  eng::Transform& CoverParent();

  eng::Ref<eng::Object> overlayPanel;
  eng::Ref<eng::Object> coverParent;  // inactive: what sits here neither shows nor runs
};

}  // namespace game
