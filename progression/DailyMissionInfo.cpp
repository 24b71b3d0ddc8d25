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

const DailyMissionType DailyMissionInfo::kTypes[9] = {
    DailyMissionType::KillEnemy,  DailyMissionType::PickCard,           DailyMissionType::WinMatch,
    DailyMissionType::WinRound,   DailyMissionType::WatchRewardedVideo, DailyMissionType::ShootBullet,
    DailyMissionType::DealDamage, DailyMissionType::UpgradeWeapon,      DailyMissionType::TakeDamage};

void DailyMissionInfo::Reset() const {
  const std::string name(DailyMissionTypeName(type));
  GameData::WriteBool(name + "_HasTargetProgress", false);
  GameData::WriteInt(name + "_Progress", 0);
  GameData::WriteBool(name + "_Claimed", false);
}

}  // namespace game
