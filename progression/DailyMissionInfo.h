// One mission type of the pool with its authored target range and reward, and its saved
// state for the day: progress, the day's target (drawn on first read), claimed.
#pragma once
#include <string>
#include <vector>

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
  // Key "<type>_HasTargetProgress", default false.
  bool HasTargetProgress() const;
  void SetHasTargetProgress(bool v) const;
  // Key "<type>_Claimed", default false.
  bool MissionClaimed() const;
  void SetMissionClaimed(bool v) const;
  // The day's target, "<type>_TargetProgress": drawn from minValue (included) to maxValue
  // (excluded) on the first read of the day. A stored target outside the range is drawn again.
  int TargetProgress() const;
  int MissionReward() const { return TargetProgress() * baseGoldReward; }
  bool MissionDone() const { return MissionProgress() >= TargetProgress(); }
  // The type's text with the day's target in it.
  std::string ToString() const;
  // A new day: no target drawn, no progress, not claimed.
  void Reset() const;

  // Every mission type the pool can hold, in pool order (8 names none).
  static const DailyMissionType kTypes[9];

  struct LoadResult {
    std::vector<DailyMissionInfo> pool;  // by position: position p holds type p; 8 repeats 7
    std::string error;
    bool Ok() const { return error.empty(); }
  };
  // assets/progression/missions.json: one entry per type, each once, 1 <= min < max.
  static LoadResult Load(const std::string& file);
  static std::string DefaultPath();
};

}  // namespace game
