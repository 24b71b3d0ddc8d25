// Progress counting at pool positions.
#include "progression/DailyMission.h"

namespace game {

void DailyMission::AddProgress(int position, int amount) {
  std::vector<DailyMissionInfo>& pool = Instance()->dailyMissionList;
  if (position < 0 || position >= static_cast<int>(pool.size())) return;
  DailyMissionInfo& mission = pool[static_cast<size_t>(position)];
  mission.SetMissionProgress(mission.MissionProgress() + amount);
}

}  // namespace game
