// One row of the missions panel: the mission's text and reward, and its progress, claim or done
// state.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "progression/DailyMissionInfo.h"

namespace eng {
class UILabel;
class UIButton;
class UISprite;
}  // namespace eng

namespace game {

class DailyMissionItem : public eng::Component {
 public:
  eng::Ref<eng::UILabel> missionName, missionReward, buttonText;
  eng::Ref<eng::Object> progressFx, claimFx, claimedFx;
  eng::Ref<eng::UIButton> claimButton;
  eng::Ref<eng::UISprite> icon;
  DailyMissionInfo info;

  static DailyMissionItem& Build(eng::Object& parent, int index, eng::Vec2 pos);
  void SetItem(const DailyMissionInfo& mission);
  // Pays once, and only a mission that is done: the row may be older than the saved state.
  void OnClaimButton();
};

}  // namespace game
