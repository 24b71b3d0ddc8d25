// The health bar: both bars spring up from empty at spawn, the health bar follows a hit at
// once and the white bar only after half a second; colours tell the human from the computer.
#include <gtest/gtest.h>

#include "HealthTestWorld.h"
#include "fighter/HealthBar.h"
#include "platform/render/SpriteRenderer.h"

namespace game::testing {
namespace {

class HealthBarTest : public HealthTestWorld {
 protected:
  void SetUp() override {
    HealthTestWorld::SetUp();
    human = &AddFighter(0);
    ai = &AddFighter(1);
    Settle();
    bar = human->GetInChildren<HealthBar>();
    aiBar = ai->GetInChildren<HealthBar>();
    ASSERT_TRUE(bar && aiBar);
  }
  Player* human = nullptr;
  Player* ai = nullptr;
  HealthBar* bar = nullptr;
  HealthBar* aiBar = nullptr;
};

TEST_F(HealthBarTest, SpringsUpAtSpawnAndTheWhiteBarLagsAHit) {
  EXPECT_EQ(bar->hp->color, HealthBar::HumanColor);
  EXPECT_EQ(aiBar->hp->color, HealthBar::AIColor);
  EXPECT_LT(bar->hpCur, 0.5f);
  Run(1.5f);
  EXPECT_NEAR(bar->hpCur, 1, 0.02f);
  EXPECT_NEAR(bar->whiteCur, 1, 0.02f);
  EXPECT_NEAR(bar->hp->size.x, bar->width, 0.05f);

  human->healthHandler->TakeDamage({}, 50, ai);
  Run(0.4f);
  EXPECT_NEAR(bar->hpCur, 0.5f, 0.05f);
  EXPECT_GT(bar->whiteCur, 0.95f);
  Run(1.2f);
  EXPECT_NEAR(bar->whiteCur, 0.5f, 0.05f);
  EXPECT_NEAR(bar->white->size.x, bar->width * 0.5f, 0.1f);
}

// A bar stands still while a fight's clock is frozen (a pause, a hit stop), but a fighter waiting
// for its release, with the clock standing through the countdown, shows its bar filling.
TEST_F(HealthBarTest, StandsStillWhileGameTimeIsFrozenUnlessItsFighterIsNotYetReleased) {
  clock->timeStop = 0;
  const float before = bar->hpCur;
  Run(1);
  EXPECT_EQ(bar->hpCur, before);
  ai->isPlaying = false;
  Run(1);
  EXPECT_NEAR(aiBar->hpCur, 1, 0.02f) << "waiting for the release";
}

}  // namespace
}  // namespace game::testing
