// The one panel switcher: every screen is a panel copied from a template under one parent,
// at most one at a time.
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

  std::vector<std::string> panels;  // template names, in authored order
  eng::Transform* UIParent = nullptr;
  eng::Ref<eng::Object> bgParticle;
  eng::Ref<eng::Object> bgMask;
  eng::Ref<eng::Object> currentPanel;
  bool logoPlayed = false;
  bool showCharacterPanel = false;

  // Destroys the current panel and copies the first template whose name contains the
  // panel's name; none when no template matches.
  eng::Object* GetPanel(PanelName panelName);
  void ShowBackdrop(bool particle, bool mask);

 protected:
  void Start() override;
};

}  // namespace game
