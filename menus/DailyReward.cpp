// Day check.
#include "menus/DailyReward.h"

#include "menus/PanelDailyReward.h"
#include "menus/UiController.h"
#include "platform/core/Calendar.h"
#include "progression/DayRewards.h"
#include "progression/GameData.h"

namespace game {

// Returns false before doing anything else when no day is due. Otherwise checkOrder must be set
// first, because ShowDailyReward reads it.
bool DailyReward::CheckDaily() {
  const std::optional<int> due = DayRewards::DueToday();
  if (!due) return false;
  checkOrder = *due;
  ShowDailyReward();
  DayRewards::RunDayChange(eng::Calendar::Today());
  GameData::SetNewDayOpen(true);
  return true;
}

void DailyReward::ShowDailyReward() {
  UiController* ui = UiController::Find();
  eng::Object* panel = ui ? ui->GetPanel(UiController::PanelName::PanelDailyReward) : nullptr;
  // Without a controller, panel or calendar component nothing is shown, yet CheckDaily still runs
  // the day change.
  if (auto* calendar = panel ? panel->Get<PanelDailyReward>() : nullptr) calendar->Show(checkOrder);
}

}  // namespace game
