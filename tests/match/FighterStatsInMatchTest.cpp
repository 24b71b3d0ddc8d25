// Level, skin and talent scaling as a match applies it: the game scene's stats calculator sets
// every fighter's maximum health at the start, the run force and off-hand cooldown follow the
// talents, and every hit goes through the level gap, the defence, dodge and critical talents.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "MatchTestWorld.h"
#include "fighter/Block.h"
#include "fighter/CharacterSkinHandler.h"
#include "fighter/CharacterStats.h"
#include "fighter/FighterTuning.h"
#include "fighter/HealthHandler.h"
#include "fighter/Player.h"
#include "fighter/PlayerMovement.h"
#include "progression/GameData.h"
#include "progression/GameFollowData.h"
#include "progression/SaveStore.h"

namespace game::testing {
namespace {

class FighterStatsInMatchTest : public MatchTestWorld {
 protected:
  // Stored talent levels by name, as the talents panel leaves them.
  // Levels as the panel stores them; `percents` sets a talent's stored bonus outright, beyond what its
  // top level gives (a sure dodge or critical), and every other talent's bonus follows its level.
  // Talents by their role (the catalogue keeps each role at its position), not their shown name.
  static std::string RoleOf(const TalentItemInfo& t) {
    static const char* const roles[] = {"Health",   "Damage",   "Speed",      "Avoid",   "Skill Damage",
                                        "Cooldown", "Critical", "Gold Bonus", "Defense", "Experience"};
    return t.itemId >= 0 && t.itemId < 10 ? roles[t.itemId] : "";
  }
  static void SetTalents(const std::map<std::string, int>& levels, const std::map<std::string, float>& percents = {}) {
    for (TalentItemInfo& t : GameFollowData::Instance()->talentItemList) {
      auto it = levels.find(RoleOf(t));
      t.SetLevel(it == levels.end() ? 0 : it->second);
      auto pt = percents.find(RoleOf(t));
      SaveStore::WriteFloat("talent_" + t.itemName + "_val",
                            pt == percents.end() ? t.baseValue * static_cast<float>(t.Level()) : pt->second);
    }
  }
  static float SkinHealth(const Player& p) { return p.skinHandler->skin->health; }
};

struct HealthCase {
  const char* name;
  int playerLevel;
  int matchLevel;
  int healthTalentLevel;  // 2 % per level
  float humanMaxHealth;   // with the default skin (health 100)
};

void PrintTo(const HealthCase& c, std::ostream* os) { *os << c.name; }

class MatchStartHealthTest : public FighterStatsInMatchTest, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(MatchStartHealthTest, TheSavedLevelAndTheHealthTalentSetEveryFightersHealth) {
  const HealthCase& c = GetParam();
  GameData::SetPlayerLevel(c.playerLevel);
  GameData::SetMatchLevel(c.matchLevel);
  SetTalents({{"Health", c.healthTalentLevel}});
  OpenGame();
  Frame();
  ASSERT_NE(world->FindObjectOfType<CharacterStats>(), nullptr) << "the game scene carries the calculator";
  ASSERT_EQ(Roster()->players.size(), 3u);

  Player& human = *Fighter(0);
  EXPECT_EQ(human.level, c.playerLevel);
  EXPECT_EQ(SkinHealth(human), 100.f);
  EXPECT_NEAR(human.maxHealth, c.humanMaxHealth, 1e-2f);
  EXPECT_FLOAT_EQ(human.health, human.maxHealth);
  for (int id : {1, 2}) {
    Player& ai = *Fighter(id);
    const int base = ai.level - c.matchLevel / 10;
    EXPECT_TRUE(base == c.playerLevel - 1 || base == c.playerLevel) << "fighter " << id << " level " << ai.level;
    // The health talent is the player's own: computer fighters never get it.
    EXPECT_NEAR(ai.maxHealth, SkinHealth(ai) * std::pow(1.12f, static_cast<float>(ai.level - 1)), 1e-2f)
        << "fighter " << id;
    EXPECT_FLOAT_EQ(ai.health, ai.maxHealth) << "fighter " << id;
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, MatchStartHealthTest,
                         ::testing::Values(HealthCase{"FirstLevel", 1, 1, 0, 100.f},
                                           HealthCase{"LevelFive", 5, 1, 0, 100.f * 1.12f * 1.12f * 1.12f * 1.12f},
                                           HealthCase{"LevelFiveWithTenTalentLevels", 5, 1, 10,
                                                      1.2f * 100.f * 1.12f * 1.12f * 1.12f * 1.12f},
                                           HealthCase{"HighMatchLevelRaisesOnlyTheComputers", 3, 25, 0,
                                                      100.f * 1.12f * 1.12f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Past the computer fighters' health cap their level still follows the player's (it weighs each
// hit), but their health stops growing: a top-level gun stops at upgrade level 80 and would need
// minutes a round against the health of level 89.
TEST_F(FighterStatsInMatchTest, ComputerHealthStopsGrowingAtTheCapWhileTheLevelGoesOn) {
  const int cap = FighterTuning::Shared().computerHealthCap;
  ASSERT_LT(cap, 60);
  std::vector<float> healthPerSkinPoint;
  for (const auto& [playerLevel, matchLevel] : {std::pair{61, 87}, std::pair{80, 98}}) {
    SCOPED_TRACE("player level " + std::to_string(playerLevel));
    GameData::SetPlayerLevel(playerLevel);
    GameData::SetMatchLevel(matchLevel);
    OpenGame();
    Frame();
    for (int id : {1, 2}) {
      Player& ai = *Fighter(id);
      EXPECT_GE(ai.level, playerLevel - 1 + matchLevel / 10) << "fighter " << id;
      healthPerSkinPoint.push_back(ai.maxHealth / SkinHealth(ai));
    }
    EXPECT_NEAR(Fighter(0)->maxHealth, 100.f * std::pow(1.12f, static_cast<float>(playerLevel - 1)), 1)
        << "the human's health is not capped";
  }
  for (float h : healthPerSkinPoint) EXPECT_FLOAT_EQ(h, healthPerSkinPoint.front());
  EXPECT_LT(healthPerSkinPoint.front(), std::pow(1.12f, 60.f - 1)) << "below what level 60 would give";
}

TEST_F(FighterStatsInMatchTest, SpeedAndCooldownTalentsReachTheFightersOfAMatch) {
  OpenGame();
  Frame();
  const float plainForce = Fighter(0)->movement->force;
  const float plainCooldown = Fighter(0)->block->cooldown;
  ASSERT_GT(plainForce, 0.f);
  ASSERT_GT(plainCooldown, 0.f);

  // 100 levels of 0.5 % each: +50 % run force, cooldowns divided by 1.5.
  SetTalents({{"Speed", 100}, {"Cooldown", 100}});
  OpenGame();
  Frame();
  for (Player* p : Roster()->Live()) EXPECT_NEAR(p->movement->force, plainForce * 1.5f, 1e-3f) << p->playerID;
  EXPECT_NEAR(Fighter(0)->block->cooldown, plainCooldown / 1.5f, 1e-4f);
}

TEST_F(FighterStatsInMatchTest, HitsFollowTheLevelGapAndTheDefenceDodgeAndCriticalTalents) {
  OpenGame();
  PlayFirstRound();
  const float gap2 = 10 * std::pow(0.92f, -2.f);
  struct Case {
    const char* what;
    std::map<std::string, int> talents;  // 0.3 % per level each
    std::map<std::string, float> percents;
    int attacker, victim;
    int attackerLevel, victimLevel;
    float loss;  // of a 10-point hit
  };
  const Case cases[] = {
      {"a victim two levels below its attacker takes more", {}, {}, 0, 1, 5, 3, gap2},
      {"a victim above its attacker takes no less", {}, {}, 0, 1, 3, 5, 10},
      {"the gap counts for the computer's hits too", {}, {}, 1, 0, 7, 5, gap2},
      {"defence shields the human", {{"Defense", 100}}, {}, 1, 0, 5, 5, 7},
      {"defence is the human's only", {{"Defense", 100}}, {}, 0, 1, 5, 5, 10},
      {"a sure dodge saves the human", {}, {{"Avoid", 100}}, 1, 0, 5, 5, 0},
      {"only the human dodges", {}, {{"Avoid", 100}}, 0, 1, 5, 5, 10},
      {"a sure critical doubles any hit", {}, {{"Critical", 100}}, 0, 2, 5, 5, 20},
  };
  for (const Case& c : cases) {
    SetTalents(c.talents, c.percents);
    Player& attacker = *Fighter(c.attacker);
    Player& victim = *Fighter(c.victim);
    attacker.level = c.attackerLevel;
    victim.level = c.victimLevel;
    victim.health = victim.maxHealth;
    victim.healthHandler->TakeDamage({0, 0}, 10, &attacker);
    EXPECT_NEAR(victim.maxHealth - victim.health, c.loss, 1e-3f) << c.what;
    victim.health = victim.maxHealth;
  }
}

}  // namespace
}  // namespace game::testing
