// The mission keeper: drawing, reading and counting today's missions.
#include "progression/DailyMission.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Rng.h"
#include "progression/SaveStore.h"
#include "progression/SavedFormats.h"

namespace game {

void DailyMission::Awake() {
  DontDestroy<DailyMission>::Awake();
  // The base call can leave this object destroyed; it must not go on to load a pool.
  if (IsDestroyed()) return;
  if (!dailyMissionList.empty()) return;
  DailyMissionInfo::LoadResult r = DailyMissionInfo::Load(DailyMissionInfo::DefaultPath());
  if (!r.Ok()) eng::Log::Error("DailyMission: " + r.error);
  // After a failed load the pool is empty: AddProgress then records nothing and no mission can be
  // drawn.
  dailyMissionList = std::move(r.pool);
}

void DailyMission::AddProgress(int position, int amount) {
  std::vector<DailyMissionInfo>& pool = Instance()->dailyMissionList;
  if (position < 0 || position >= static_cast<int>(pool.size())) return;
  DailyMissionInfo& mission = pool[static_cast<size_t>(position)];
  // The sum is made in long long because saved progress near the cap plus `amount` could overflow
  // an int; capped at kMaxCount, it fits an int again. Progress lives in the save under the type's
  // name, so the copies in todayMissions see it too.
  mission.SetMissionProgress(
      std::min<long long>(SaveStore::kMaxCount, static_cast<long long>(mission.MissionProgress()) + amount));
}

std::string DailyMission::DailyMissionIdText() { return SaveStore::ReadString("DailyMissionId", "0-1-2-3"); }
void DailyMission::SetDailyMissionIdText(const std::string& v) { SaveStore::WriteString("DailyMissionId", v); }
bool DailyMission::NewDailyMission() { return SaveStore::ReadBool("NewDailyMission", true); }
void DailyMission::SetNewDailyMission(bool v) { SaveStore::WriteBool("NewDailyMission", v); }

// A position counts when its entry's type equals it. That leaves out position 8, whose entry
// carries type 7, so a full pool gives nine positions: 0 to 7 and 9.
std::vector<int> DailyMission::Drawable() const {
  std::vector<int> positions;
  for (DailyMissionType t : DailyMissionInfo::kTypes) {
    const int p = static_cast<int>(t);
    if (p < static_cast<int>(dailyMissionList.size()) && dailyMissionList[static_cast<size_t>(p)].type == t)
      positions.push_back(p);
  }
  return positions;
}

void DailyMission::RenewDailyMission() {
  std::vector<int> work = Drawable();
  std::string text;
  for (int n = 0; n < kTodayCount && !work.empty(); ++n) {
    // Range's upper bound is exclusive, so `at` is a valid index. Erasing the drawn position below
    // keeps the six distinct.
    const int at = eng::Rng::Global().Range(0, static_cast<int>(work.size()));
    if (n) text += '-';
    text += std::to_string(work[static_cast<size_t>(at)]);
    work.erase(work.begin() + at);
  }
  // Just the text changes here, such as "4-0-9-2-7-1"; todayMissions keeps the old set until
  // GetTodayMissions runs.
  SetDailyMissionIdText(text);
}

void DailyMission::GetTodayMissions() {
  const std::vector<int> drawable = Drawable();
  const size_t wanted = std::min<size_t>(kTodayCount, drawable.size());
  auto fits = [&](const std::vector<int>& ids) {
    if (ids.size() != wanted) return false;
    for (size_t i = 0; i < ids.size(); ++i) {
      if (std::find(drawable.begin(), drawable.end(), ids[i]) == drawable.end()) return false;
      // Searches the ids before i alone: in 3-5-3 the last 3 is found at index 0 and the set is
      // refused.
      if (std::find(ids.begin(), ids.begin() + static_cast<long>(i), ids[i]) != ids.begin() + static_cast<long>(i))
        return false;
    }
    return true;
  };
  std::vector<int> ids =
      SavedFormats::ParseDailyMissionId(DailyMissionIdText(), static_cast<int>(dailyMissionList.size()));
  // The default "0-1-2-3", a hand-edited save, or a pool that changed shape: a set of its own.
  if (!fits(ids)) {
    RenewDailyMission();
    // Read back from the save, so a fresh set passes through the same parser as an old one.
    ids = SavedFormats::ParseDailyMissionId(DailyMissionIdText(), static_cast<int>(dailyMissionList.size()));
  }
  todayMissions.clear();
  dailyMissionId.clear();
  for (int p : ids) {
    todayMissions.push_back(dailyMissionList[static_cast<size_t>(p)]);
    dailyMissionId.push_back(std::to_string(p));
  }
}

void DailyMission::Refresh() {
  // The flag defaults to true, so a new save draws its first set here.
  if (NewDailyMission()) {
    SetNewDailyMission(false);
    RenewDailyMission();
  }
  GetTodayMissions();
}

int DailyMission::ClaimedCount() const {
  int n = 0;
  for (const DailyMissionInfo& m : todayMissions) n += m.MissionClaimed() ? 1 : 0;
  return n;
}

bool DailyMission::HasClaimable() {
  // Find can give null, and then there is no badge to show.
  DailyMission* keeper = Find();
  if (!keeper) return false;
  for (const DailyMissionInfo& m : keeper->todayMissions)
    if (!m.MissionClaimed() && m.MissionDone()) return true;
  return false;
}

}  // namespace game
