// Mission type names, which form the saved mission keys.
#include "progression/DailyMissionType.h"

namespace game {

// Maps each mission type to the fixed spelling that starts its saved keys and identifies it in the
// mission file, so changing a spelling cuts the type off from the progress, target and claim saved
// under the old one.
std::string_view DailyMissionTypeName(DailyMissionType type) {
  switch (type) {
    case DailyMissionType::KillEnemy:
      return "KillEnemy";
    case DailyMissionType::PickCard:
      return "PickCard";
    case DailyMissionType::WinMatch:
      return "WinMatch";
    case DailyMissionType::WinRound:
      return "WinRound";
    case DailyMissionType::WatchRewardedVideo:
      return "WatchRewardedVideo";
    case DailyMissionType::ShootBullet:
      return "ShootBullet";
    case DailyMissionType::DealDamage:
      return "DealDamage";
    case DailyMissionType::UpgradeWeapon:
      return "UpgradeWeapon";
    case DailyMissionType::TakeDamage:
      return "TakeDamage";
  }
  return {};
}

}  // namespace game
