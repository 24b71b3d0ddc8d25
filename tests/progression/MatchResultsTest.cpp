// The match payout: experience and gold from kills and match level with halves to the even
// neighbour, the need of each player level, the level-ups a reward reaches, and the upgrade
// price table the results and the loadout share.
#include <gtest/gtest.h>

#include "progression/GameData.h"
#include "progression/MatchResults.h"
#include "progression/SaveStore.h"
#include "progression/ShopItemInfo.h"

namespace game {
namespace {

TEST(MatchResultsTest, ExperienceAndGoldFollowKillsAndMatchLevel) {
  const struct {
    int kills, matchLevel;
    float talent;  // the experience or gold talent, as a fraction
    float exp, gold;
  } cases[] = {
      {0, 1, 0, 100, 300},     // a loss without a kill
      {-1, 1, 0, 100, 300},    // a count below 0 pays like none
      {2, 3, 0, 327, 3328},    // 275 × 1.09² = 326.7; 2750 × 1.21 = 3327.5 goes to the even 3328
      {2, 2, 0, 272, 2750},    // 272.5: the half goes down to the even neighbour
      {1, 2, 0, 164, 1650},    // 163.5: up to the even neighbour
      {0, 1, 0.2f, 120, 360},  // talents scale the whole amount
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchResults::GetExp(c.kills, c.matchLevel, c.talent), c.exp)
        << c.kills << " kills, level " << c.matchLevel;
    EXPECT_EQ(MatchResults::GetGold(c.kills, c.matchLevel, c.talent), c.gold)
        << c.kills << " kills, level " << c.matchLevel;
  }
  EXPECT_EQ(MatchResults::GetGold(0, 1, 0, 3), 900) << "the analytics multiple applies after rounding";
  // The top match level grows past any balance: the payout stops at the counters' bound.
  EXPECT_EQ(MatchResults::GetGold(3, GameData::kMaxMatchLevel, 0), SaveStore::kMaxCount);
  EXPECT_EQ(MatchResults::GetExp(3, GameData::kMaxMatchLevel, 0), SaveStore::kMaxCount);
}

TEST(MatchResultsTest, EachLevelNeedsRoundedPowerOfTheNextLevel) {
  const std::pair<int, float> needs[] = {{1, 358}, {2, 1240}, {3, 2850}, {10, 49377}};
  for (auto [level, need] : needs) EXPECT_EQ(MatchResults::GetTargetExp(level), need) << "level " << level;
}

TEST(MatchResultsTest, ARewardTakesEveryLevelItReachesAndStopsAtTheTop) {
  const struct {
    const char* what;
    int level;
    float exp, reward;
    MatchResults::Payout expected;
  } cases[] = {
      {"short of the need", 1, 100, 200, {1, 300, 0}},
      {"exactly the need", 1, 158, 200, {2, 0, 1}},
      {"two levels at once", 1, 0, 358 + 1240 + 10, {3, 10, 2}},
      {"at the top nothing changes", 80, 5, 1000, {80, 5, 0}},
      {"reaching the top keeps nothing", 79, 0, 2e7f, {80, 0, 1}},
  };
  for (const auto& c : cases) {
    const MatchResults::Payout p = MatchResults::ApplyExp(c.level, c.exp, c.reward);
    EXPECT_EQ(p.level, c.expected.level) << c.what;
    EXPECT_FLOAT_EQ(p.exp, c.expected.exp) << c.what;
    EXPECT_EQ(p.levelsGained, c.expected.levelsGained) << c.what;
  }
}

TEST(MatchResultsTest, UpgradePriceGrowsByEightPercentAPerLevel) {
  ShopItemInfo item;
  item.basePriceToUpgrade = 100;
  const std::pair<int, float> prices[] = {{0, 100}, {1, 108}, {2, 117}, {10, 216}};
  for (auto [level, price] : prices) EXPECT_EQ(item.PriceToUpgrade(level), price) << "level " << level;
  item.basePriceToUpgrade = 0;
  EXPECT_EQ(item.PriceToUpgrade(5), 0);
}

}  // namespace
}  // namespace game
