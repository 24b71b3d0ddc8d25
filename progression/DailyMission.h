// Keeper of the mission pool and of today's six missions; match code counts progress at fixed
// pool positions, whether or not that type is among today's.
#pragma once
#include <string>
#include <vector>

#include "common/DontDestroy.h"
#include "progression/DailyMissionInfo.h"

namespace game {

class DailyMission : public DontDestroy<DailyMission> {
 public:
  static constexpr int kTodayCount = 6;

  // Ordered by type: the entry at position p has type p (8 repeats 7 and is never drawn).
  std::vector<DailyMissionInfo> dailyMissionList;
  std::vector<DailyMissionInfo> todayMissions;
  std::vector<std::string> dailyMissionId;  // today's positions as text

  // Adds to the progress of the mission at `position`; a pool too short for it records
  // nothing.
  static void AddProgress(int position, int amount);

  // Draws six distinct types (as many as the pool has, when fewer) and saves their positions.
  void RenewDailyMission();
  // Today's set from the saved positions; a saved set that does not fit the pool is drawn anew.
  void GetTodayMissions();
  // What the keeper does at start, and again when the day changes while the game runs: a
  // requested new set is drawn, then today's set is read.
  void Refresh();
  // Today's missions done and not yet claimed: the main menu's badge.
  static bool HasClaimable();
  int ClaimedCount() const;

  static std::string DailyMissionIdText();  // "DailyMissionId", default "0-1-2-3"
  static void SetDailyMissionIdText(const std::string& v);
  static bool NewDailyMission();  // "NewDailyMission", default true
  static void SetNewDailyMission(bool v);

 protected:
  void Awake() override;
  void Start() override { Refresh(); }

 private:
  std::vector<int> Drawable() const;
};

}  // namespace game
