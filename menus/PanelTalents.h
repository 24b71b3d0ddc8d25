// The talents panel: ten tiles and one upgrade at a time. A paid upgrade costs one diamond more
// than the upgrades made so far and uses up one of the allowance; every fifth is taken by a
// rewarded video instead. The talent that gains the level is drawn and saved when the upgrade
// is paid; a highlight then hops over the tiles for two seconds and stops on it.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace eng {
class UILabel;
class UIButton;
}  // namespace eng

namespace game {

class TalentItem;

class PanelTalents : public eng::Component {
 public:
  static constexpr int kVideoEvery = 5;
  static constexpr float kHopSeconds = 0.1f;
  static constexpr float kShowSeconds = 2;

  std::vector<eng::Ref<TalentItem>> tList;
  eng::Ref<eng::Object> gridParent;
  eng::Ref<eng::Object> talentSelect;
  eng::Ref<eng::UIButton> upgradeButton, watchButton;
  eng::Ref<eng::UILabel> priceToUpgradeText, upgradeLeft;
  eng::Ref<eng::Object> fxOn, fxOff;
  float priceToUpgrade = 1;
  int i = 0;
  int value = 0;
  int previousValue = 0;
  int t = 20;
  bool isUpgrading = false;
  bool videoPending = false;

  static void Build(eng::Object& root);
  void ShowTalents();
  void SetPriceToUpgrade();
  void CheckButton(int totalTalentUpgrade);
  // The next upgrade is taken by a video.
  static bool VideoTurn(int totalTalentUpgrade);
  void OnUpgradeButton();
  void OnWatchFreeUpgradeButton();
  void OnBackButton();

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  // Picks and saves the talent that gains the level, then shows the hops; false when no talent
  // is below its maximum (nothing is then spent).
  bool Upgrade();
  eng::Task Hops(int landing);
  unsigned listenerId = 0;
};

}  // namespace game
