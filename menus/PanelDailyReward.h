// The reward calendar: seven day tiles with today's marked, a claim and a doubled claim (after
// a rewarded video), then an overlay with what was won whose continue opens the main menu.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "progression/DayRewards.h"

namespace eng {
class UILabel;
class UISprite;
class UIButton;
}  // namespace eng

namespace game {

class DailyRewardItem;

class PanelDailyReward : public eng::Component {
 public:
  std::vector<eng::Ref<DailyRewardItem>> drItemList;
  int checkOrder = -1;  // the day offered
  eng::Ref<eng::Object> rewardPanel;
  eng::Ref<eng::UISprite> rewardIcon;
  eng::Ref<eng::UILabel> rewardText;
  eng::Ref<eng::UIButton> claimButton, claimX2Button;
  // In the claim buttons' place once today is claimed: the way back to the main menu.
  eng::Ref<eng::UIButton> backButton;
  bool videoPending = false;
  bool claimed = false;

  static void Build(eng::Object& root);
  // Marks `order` as today's tile and the tiles before it as claimed; `todayClaimed` shows
  // today's claimed as well, with nothing left to claim.
  void Show(int order, bool todayClaimed = false);
  // Opened from the main menu: the day due today, or, once it is claimed, the days as claimed.
  void ShowToday();
  void OnClaimButton();
  void OnClaimX2Button();
  void OnContinueButton();
  void OnBackButton();

 private:
  void Claim(bool doubled);
  void ShowRewardPanel(const DayRewards::ClaimResult& result, bool doubled);
  void SetButtonsEnabled(bool enabled);
};

}  // namespace game
