// Damage over time: equal ticks on the game clock through the damage pipeline, held back
// while game time stands still.
#include <gtest/gtest.h>

#include "HealthTestWorld.h"

namespace game::testing {
namespace {

class DamageOverTimeTest : public HealthTestWorld {
 protected:
  void SetUp() override {
    HealthTestWorld::SetUp();
    victim = &AddFighter(1);
    attacker = &AddFighter(0);
    Settle();
    dot = victim->GetObject().Get<DamageOverTime>();
    victim->healthHandler->onHealthChange.Add([this] { ++ticks; });
  }
  Player* victim = nullptr;
  Player* attacker = nullptr;
  DamageOverTime* dot = nullptr;
  int ticks = 0;
};

TEST_F(DamageOverTimeTest, TicksAddUpToTheDamageOnGameTime) {
  dot->TakeDamageOverTime({0, -10}, {}, 1, 0.25f, eng::Color::White(), nullptr, attacker, true);
  EXPECT_EQ(ticks, 0);
  // A tick every 0.25 s of game time, which runs at 0.85.
  Run(0.25f / 0.85f + 0.02f);
  EXPECT_EQ(ticks, 1);
  EXPECT_FLOAT_EQ(victim->health, 97.5f);
  Run(1.5f);
  EXPECT_EQ(ticks, 4);
  EXPECT_FLOAT_EQ(victim->health, 90);
  EXPECT_EQ(Progress(DailyMissionType::DealDamage), 8);  // four ticks of 2 (truncated)
}

TEST_F(DamageOverTimeTest, AFrozenGameHoldsTheTicksBack) {
  dot->TakeDamageOverTime({10, 0}, {}, 1, 0.5f, eng::Color::White(), nullptr, attacker, true);
  clock->timeStop = 0;
  Run(3);
  EXPECT_EQ(ticks, 0);
  clock->timeStop = 1;
  Run(1.5f);
  EXPECT_EQ(ticks, 2);
  EXPECT_FLOAT_EQ(victim->health, 90);
}

TEST_F(DamageOverTimeTest, NoTimeSpanDealsItAllAtOnce) {
  dot->TakeDamageOverTime({6, 8}, {}, 0, 0.5f, eng::Color::White(), nullptr, nullptr, true);
  EXPECT_EQ(ticks, 1);
  EXPECT_FLOAT_EQ(victim->health, 90);
}

}  // namespace
}  // namespace game::testing
