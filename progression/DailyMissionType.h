// The mission types; a type's value is also its position in the mission pool.
#pragma once
#include <string_view>

namespace game {

enum class DailyMissionType {
  KillEnemy = 0,
  PickCard = 1,
  WinMatch = 2,
  WinRound = 3,
  WatchRewardedVideo = 4,
  ShootBullet = 5,
  DealDamage = 6,
  UpgradeWeapon = 7,
  TakeDamage = 9,
};

// The name that forms the type's saved keys ("KillEnemy" -> "KillEnemy_Progress"); empty for
// a value that names no type.
std::string_view DailyMissionTypeName(DailyMissionType type);

}  // namespace game
