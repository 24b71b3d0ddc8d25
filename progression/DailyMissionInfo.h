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
  // A new day: no target drawn, no progress, not claimed.
  void Reset() const;
  // Every mission type the pool can hold, in pool order (8 names none).
  static const DailyMissionType kTypes[9];
};

}  // namespace game
