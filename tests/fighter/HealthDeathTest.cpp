// Deaths: the slow motion, hiding, kill counting, and the round or match outcome each death
// must lead to, also for fighters authored to be destroyed on death.
#include <gtest/gtest.h>

#include "HealthTestWorld.h"
#include "match/GameController.h"
#include "progression/GameData.h"

namespace game::testing {
namespace {

class HealthDeathTest : public HealthTestWorld {
 protected:
  void SetUp() override {
    HealthTestWorld::SetUp();
    GameData::SetMatchLevel(2);  // two rounds: the first round won leads to a second one
    gc = world->CreateObject("GameController").Add<GameController>();
    human = &AddFighter(0);
    ai1 = &AddFighter(1);
    ai2 = &AddFighter(2);
    Settle();
  }
  void Kill(Player& victim, Player* by) { victim.healthHandler->TakeDamage({0, 8}, 1000, by); }

  GameController* gc = nullptr;
  Player* human = nullptr;
  Player* ai1 = nullptr;
  Player* ai2 = nullptr;
};

TEST_F(HealthDeathTest, TheLastComputerDeathStartsTheNextRound) {
  Kill(*ai1, human);
  EXPECT_TRUE(ai1->dead);
  EXPECT_FALSE(ai1->GetObject().ActiveSelf());
  EXPECT_FLOAT_EQ(clock->gameOverTime, 0.25f);
  EXPECT_EQ(GameController::PlayerKillCount(), 1);
  EXPECT_EQ(Progress(DailyMissionType::KillEnemy), 1);
  EXPECT_EQ(GameData::RoundLevel(), 1);  // one computer fighter still stands

  Kill(*ai2, human);
  EXPECT_EQ(GameController::PlayerKillCount(), 2);
  EXPECT_EQ(GameData::RoundLevel(), 2);
  EXPECT_EQ(human->healthHandler->ImmunitySources(), "roster");

  // The slow motion lasts two seconds of real time.
  Run(1.9f);
  EXPECT_FLOAT_EQ(clock->gameOverTime, 0.25f);
  Run(0.2f);
  EXPECT_FLOAT_EQ(clock->gameOverTime, 1);
}

TEST_F(HealthDeathTest, KillsCountOnlyForTheHuman) {
  Kill(*ai1, ai2);
  Kill(*ai2, nullptr);
  EXPECT_EQ(GameController::PlayerKillCount(), 0);
  EXPECT_EQ(Progress(DailyMissionType::KillEnemy), 0);
  EXPECT_EQ(GameData::RoundLevel(), 2);
}

TEST_F(HealthDeathTest, ASecondKillingHitInTheSameFrameDoesNothing) {
  Kill(*ai1, human);
  Kill(*ai1, human);
  ai1->healthHandler->Die({}, human);
  EXPECT_EQ(GameController::PlayerKillCount(), 1);
  EXPECT_EQ(Progress(DailyMissionType::KillEnemy), 1);
}

TEST_F(HealthDeathTest, TheHumansDeathEndsTheMatchNotTheRound) {
  GameData::SetCanWatchRevive(false);
  Kill(*human, ai1);
  EXPECT_TRUE(human->dead);
  EXPECT_FALSE(human->GetObject().ActiveSelf());
  EXPECT_TRUE(gc->MatchOver());
  EXPECT_EQ(GameData::RoundLevel(), 1);
}

TEST_F(HealthDeathTest, ADeathWhileNotPlayingIsIgnored) {
  ai1->isPlaying = false;
  Kill(*ai1, human);
  EXPECT_FALSE(ai1->dead);
  EXPECT_EQ(GameController::PlayerKillCount(), 0);
}

TEST_F(HealthDeathTest, OnlyTheScenesControllerHearsADeath) {
  // A second controller listens too, but the match is the first one's: one kill, one round.
  world->CreateObject("GameController").Add<GameController>();
  Kill(*ai1, human);
  Kill(*ai2, human);
  EXPECT_EQ(GameController::PlayerKillCount(), 2);
  EXPECT_EQ(GameData::RoundLevel(), 2);
}

TEST_F(HealthDeathTest, WithTheControllerGoneADeathDecidesNothing) {
  world->Destroy(gc->GetObject());
  gc = nullptr;
  Kill(*ai1, human);
  Kill(*ai2, human);
  EXPECT_TRUE(ai2->dead);
  EXPECT_EQ(GameController::PlayerKillCount(), 0);
  EXPECT_EQ(GameData::RoundLevel(), 1);
}

TEST_F(HealthDeathTest, ARosterFighterIsNeverDestroyedAndItsDeathStillCounts) {
  ai1->healthHandler->destroyOnDeath = true;
  ai2->healthHandler->destroyOnDeath = true;
  eng::Ref<Player> kept(ai2);
  Kill(*ai1, human);
  Kill(*ai2, human);
  EXPECT_TRUE(kept);
  EXPECT_TRUE(ai2->dead);
  EXPECT_EQ(GameData::RoundLevel(), 2);

  // The round goes on to its end: the revived fighter is the same object.
  ai2->healthHandler->Revive(true);
  EXPECT_TRUE(ai2->GetObject().ActiveSelf());
}

TEST_F(HealthDeathTest, AFighterOutsideTheRosterMayBeDestroyed) {
  Player* extra = nullptr;
  {
    eng::World::BuildScope scope(*world);
    eng::Object& o = world->CreateObject("MenuFighter");
    o.Add<PlayerVelocity>();
    o.Add<HealthHandler>();
    extra = o.Add<Player>();
  }
  extra->AI = true;
  extra->isPlaying = true;
  extra->playerID = 5;
  extra->healthHandler->destroyOnDeath = true;
  eng::Ref<Player> ref(extra);
  extra->healthHandler->TakeDamage({}, 1000, nullptr);
  EXPECT_FALSE(ref);
  EXPECT_EQ(GameData::RoundLevel(), 1);  // the roster's computer fighters are all alive
}

}  // namespace
}  // namespace game::testing
