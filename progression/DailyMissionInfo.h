// One mission type of the pool with its authored target range and reward, and its saved
// progress for the day.
#pragma once
#include <string>

#include "progression/DailyMissionType.h"

namespace game {

struct DailyMissionInfo {
  DailyMissionType type = DailyMissionType::KillEnemy;
  std::string missionIcon;
  int minValue = 0;
  int maxValue = 0;  // excluded
  int baseGoldReward = 0;

  // Key "<type>_Progress", default 0.
  int MissionProgress() const;
  void SetMissionProgress(int v);
};

}  // namespace game
