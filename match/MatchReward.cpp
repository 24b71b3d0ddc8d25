// The match's payout, written when the match is decided.
#include "match/MatchReward.h"

#include <algorithm>

#include "fighter/CharacterStats.h"
#include "match/GameController.h"
#include "progression/GameData.h"
#include "progression/GameFollowData.h"
#include "progression/MatchResults.h"
#include "progression/SaveStore.h"
#include "progression/WeaponProgress.h"
#include "services/GameEventTrackerProRMK.h"

namespace game {
namespace {

// Turns a decided match into gold, experience, level-up rewards and weapon progress, and returns a
// record of what was paid. Pay takes its amounts from Exp and Gold, notes the level and experience
// before overwriting them, and writes through GameData. Counters are raised through AddCapped,
// which sums in long long and clamps to 0..kMaxCount, so the addition cannot overflow an int.
int AddCapped(int balance, long long add) {
  return static_cast<int>(std::clamp<long long>(balance + add, 0, SaveStore::kMaxCount));
}

}  // namespace

float MatchReward::Exp(int killCount, int matchLevel) {
  return MatchResults::GetExp(killCount, matchLevel, CharacterStats{}.TalentExp());
}

float MatchReward::Gold(int killCount, int matchLevel) {
  return MatchResults::GetGold(killCount, matchLevel, CharacterStats{}.TalentGoldBonus(),
                               GameEventTrackerProRMK::CoinMultipleAmount());
}

MatchReward MatchReward::Pay() {
  MatchReward r;
  r.paid = true;
  r.killCount = GameController::PlayerKillCount();
  r.matchLevel = GameData::MatchLevel();
  r.exp = Exp(r.killCount, r.matchLevel);
  // The cap is applied while the value is still a float, ahead of the cast, which drops the
  // fraction: 37.9 pays 37.
  r.gold = static_cast<int>(std::min(Gold(r.killCount, r.matchLevel), static_cast<float>(SaveStore::kMaxCount)));
  GameData::SetGold(AddCapped(GameData::Gold(), r.gold));

  r.levelBefore = GameData::PlayerLevel();
  r.expBefore = GameData::CurrentExp();
  const MatchResults::Payout payout = MatchResults::ApplyExp(r.levelBefore, r.expBefore, r.exp);
  // Rewards are granted per level: gaining two adds 6 talent upgrades and 10 diamonds, and reports
  // two level-ups.
  for (int i = 0; i < payout.levelsGained; ++i) {
    GameData::SetFreeUpgradeTalent(AddCapped(GameData::FreeUpgradeTalent(), 3));
    GameData::SetDiamond(AddCapped(GameData::Diamond(), 5));
    GameEventTrackerProRMK::OnPlayerLevelUp();
  }
  // No experience is gained at the top level: the stored experience stays as it was.
  if (r.levelBefore < GameData::kMaxPlayerLevel) {
    GameData::SetPlayerLevel(payout.level);
    GameData::SetCurrentExp(payout.exp);
  }

  if (GameFollowData* data = GameFollowData::Find()) {
    WeaponProgress progress;
    progress.Choose(*data);
    // The weapon must be chosen first; with none chosen, its share is skipped.
    if (progress.Weapon()) progress.AddGold(r.gold);
  }
  return r;
}

}  // namespace game
