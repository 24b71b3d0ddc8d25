// Keeper of the mission pool; match code counts progress at fixed pool positions.
#pragma once
#include <vector>

#include "common/DontDestroy.h"
#include "progression/DailyMissionInfo.h"

namespace game {

class DailyMission : public DontDestroy<DailyMission> {
 public:
  // Ordered by type: the entry at position p has type p.
  std::vector<DailyMissionInfo> dailyMissionList;

  // Adds to the progress of the mission at `position`; a pool too short for it records
  // nothing.
  static void AddProgress(int position, int amount);
};

}  // namespace game
