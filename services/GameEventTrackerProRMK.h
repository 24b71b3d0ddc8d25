// The game's analytics hooks. Every hook is empty on purpose: game events reach no service
// until an analytics back end is chosen; the call sites are where it would plug in.
#pragma once
#include <string_view>

namespace game {

class GameEventTrackerProRMK {
 public:
  static void OnCharacterDie(int /*side*/) {}
  static void OnPlayerPurchase(int /*id*/) {}
  static void OnPlayerWatchVideoToRespawn() {}
  static void OnPlayerUpgradeTalent() {}
  static void OnPlayerLevelUp() {}
  static void OnPlayerUpgrade(std::string_view /*thingToUpgrade*/) {}
  static void OnPlayerGetDayReward(int /*day*/) {}
  static void OnPlayerCompleteRound() {}
  static void OnPlayerCompleteMatch() {}
  static int CoinMultipleAmount() { return 1; }
};

}  // namespace game
