// Today's six missions, one row each; once all are claimed a rewarded video draws a new set.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace eng {
class UIButton;
}

namespace game {

class DailyMissionItem;

class PanelDailyMission : public eng::Component {
 public:
  eng::Ref<eng::Object> parent;  // the rows' container
  eng::Ref<eng::Object> watchRenewButton;
  std::vector<eng::Ref<DailyMissionItem>> rows;
  bool videoPending = false;

  static void Build(eng::Object& root);
  // Rows for today's missions, and the renew button once every one is claimed.
  void ShowMissions();
  void OnWatchRenewButton();
  void OnBackButton();

 protected:
  void Start() override { ShowMissions(); }
  void Update() override;
};

}  // namespace game
