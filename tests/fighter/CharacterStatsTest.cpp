// Health, weapon damage and damage taken against hand-computed tables, the half-to-even
// rounding of weapon damage, and the talents read by list position.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "fighter/CharacterSkin.h"
#include "fighter/CharacterStats.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "progression/GameFollowData.h"

namespace game {
namespace {

class CharacterStatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("stickduel-stats-" + std::to_string(getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    eng::Log::SetQuiet(true);
    store = std::make_unique<eng::KeyValueStore>((dir / "save.db").string());
    eng::Prefs::SetCurrent(store.get());
    world = std::make_unique<eng::World>();
    stats = world->CreateObject("Stats").Add<CharacterStats>();
  }
  void TearDown() override {
    world.reset();
    eng::Prefs::SetCurrent(nullptr);
    store.reset();
    eng::Log::SetQuiet(false);
    std::filesystem::remove_all(dir);
  }
  // The ten talents in stat order, each at `level` with `baseValue` percent per level.
  void Talents(float baseValue, int level) {
    GameFollowData& gf = *GameFollowData::Instance();
    gf.talentItemList.clear();
    for (int i = 0; i < 10; ++i) {
      TalentItemInfo t;
      // Appended rather than "T" + …, which GCC 12 misreads as an overlapping copy (-Wrestrict).
      t.itemName = "T";
      t.itemName += std::to_string(i);
      t.itemId = i;
      t.baseValue = baseValue * static_cast<float>(i + 1);
      t.SetLevel(level);
      gf.talentItemList.push_back(t);
    }
  }

  std::filesystem::path dir;
  std::unique_ptr<eng::KeyValueStore> store;
  std::unique_ptr<eng::World> world;
  CharacterStats* stats = nullptr;
};

TEST_F(CharacterStatsTest, HealthGrowsTwelvePercentPerLevelAndWithTheTalent) {
  CharacterSkin skin;
  skin.health = 100;
  struct Case {
    const CharacterSkin* skin;
    int level;
    float talent, bonus, expected;
  };
  const Case cases[] = {
      {nullptr, 5, 0.5f, 10, 1},  // no skin: alive with 1, not 0
      {&skin, 1, 0, 0, 100},      // level 1: the skin's own health
      {&skin, 2, 0, 0, 112},         {&skin, 3, 0.5f, 10, 1.5f * 125.44f + 10},
      {&skin, 0, 0, 0, 100 / 1.12f},  // below level 1 the same formula shrinks it
      {&skin, 1, 0, -30, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << " talent " << c.talent << " bonus " << c.bonus);
    EXPECT_NEAR(CharacterStats::Health(c.skin, c.level, c.talent, c.bonus), c.expected, 1e-3f);
  }
}

TEST_F(CharacterStatsTest, DamageGrowsTenPercentPerLevelAndRoundsHalvesToEven) {
  struct Case {
    float base;
    int level;
    float expected;
  };
  const Case cases[] = {
      {10, 1, 10},  {2.5f, 1, 2}, {3.5f, 1, 4}, {-2.5f, 1, -2},
      {0.5f, 1, 0}, {1.5f, 1, 2}, {10, 0, 9},  // 9.09: levels of 0 or below follow the same formula
      {10, -1, 8},                             // 8.26
      {10, 3, 12},                             // 12.1
      {20, 5, 29},                             // 29.28
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.base << " at level " << c.level);
    EXPECT_EQ(stats->Damage(c.base, c.level), c.expected);
  }
}

TEST_F(CharacterStatsTest, DamageTalentScalesBeforeTheRounding) {
  // Damage is talent position 1: 5 % per level here, so 10 levels give exactly 0.5.
  Talents(2.5f, 10);
  ASSERT_FLOAT_EQ(stats->TalentDamage(), 0.5f);
  EXPECT_EQ(stats->Damage(10, 1), 15);
  EXPECT_EQ(stats->Damage(5, 1), 8);  // 7.5 goes to the even 8
  EXPECT_EQ(stats->Damage(3, 1), 4);  // 4.5 goes to the even 4
}

TEST_F(CharacterStatsTest, TalentsAreReadByListPositionAndMissingOnesAreZero) {
  EXPECT_EQ(stats->TalentExp(), 0);  // no list at all
  Talents(1, 10);                    // position i holds (i + 1) × 10 %
  const float values[] = {stats->TalentHealth(),   stats->TalentDamage(),      stats->TalentSpeed(),
                          stats->TalentAvoid(),    stats->TalentSkillDamage(), stats->TalentCooldown(),
                          stats->TalentCritical(), stats->TalentGoldBonus(),   stats->TalentDefense(),
                          stats->TalentExp()};
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(values[i], 0.1f * static_cast<float>(i + 1), 1e-6f) << "position " << i;
  GameFollowData::Instance()->talentItemList.resize(3);
  EXPECT_NEAR(stats->TalentSpeed(), 0.3f, 1e-6f);
  EXPECT_EQ(stats->TalentAvoid(), 0);
}

TEST_F(CharacterStatsTest, DamageTakenRisesOnlyForAVictimBelowItsAttacker) {
  EXPECT_EQ(CharacterStats::DegreaseDamagePercent(5, 5), 1);
  EXPECT_EQ(CharacterStats::DegreaseDamagePercent(3, 5), 1);
  EXPECT_NEAR(CharacterStats::DegreaseDamagePercent(5, 3), std::pow(0.92, -2), 1e-5);
  EXPECT_NEAR(CharacterStats::DegreaseDamagePercent(10, 0), std::pow(0.92, -10), 1e-4);

  struct Case {
    float base, defense, card;
    int attacker, victim;
    double expected;
  };
  const Case cases[] = {
      {100, 0, 0, 3, 5, 100},    // a higher-level victim takes no less
      {100, 0.2f, 0, 5, 5, 80},  // defence talent
      {100, 0.2f, 0.1f, 5, 3, 0.8 * 100 * 0.9 * std::pow(0.92, -2)},
      {40, 1, 0, 9, 1, 0},  // full defence
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.attacker << " hits " << c.victim);
    EXPECT_NEAR(CharacterStats::GetDamageTaken(c.base, c.defense, c.card, c.attacker, c.victim), c.expected, 1e-3);
  }
}

}  // namespace
}  // namespace game
