// A mission's saved progress, keyed by its type's name.
#include "progression/DailyMissionInfo.h"

#include "progression/GameData.h"

namespace game {

namespace {
std::string ProgressKey(DailyMissionType type) { return std::string(DailyMissionTypeName(type)) + "_Progress"; }
}  // namespace

int DailyMissionInfo::MissionProgress() const {
  return GameData::ReadIntInRange(ProgressKey(type), 0, 0, GameData::kMaxCount);
}

void DailyMissionInfo::SetMissionProgress(int v) { GameData::WriteInt(ProgressKey(type), v); }

}  // namespace game
