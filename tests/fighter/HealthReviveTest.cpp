// Respawn and revive: the respawn delay on engine time, the protection window on real time,
// the separate immunity windows, and what a revive puts back.
#include <gtest/gtest.h>

#include "HealthTestWorld.h"
#include "fighter/RespawnEvent.h"

namespace game::testing {
namespace {

class HealthReviveTest : public HealthTestWorld {
 protected:
  void SetUp() override {
    HealthTestWorld::SetUp();
    human = &AddFighter(0);
    ai = &AddFighter(1);
    Settle();
  }
  HealthHandler& H(Player& p) { return *p.healthHandler; }

  Player* human = nullptr;
  Player* ai = nullptr;
};

// Real time runs twice as fast as engine time here, so a wait on the wrong clock shows.
TEST_F(HealthReviveTest, RespawnWaitsEngineTimeThenProtectsForTwoRealSeconds) {
  human->stats->respawns = 1;
  human->stats->remainingRespawns = 1;
  H(*human).TakeDamage({5, 0}, 1000, ai);

  EXPECT_FALSE(human->GetObject().ActiveSelf());
  EXPECT_TRUE(H(*human).isRespawning);
  EXPECT_FALSE(human->dead);
  EXPECT_EQ(human->stats->remainingRespawns, 0);
  EXPECT_FLOAT_EQ(clock->gameOverTime, 0.25f);
  EXPECT_EQ(CountLog("ID: 0"), 1);

  // 26 waits of 0.1 s of engine time: about 2.6 s, however fast real time runs.
  int frames = 0;
  while (!human->GetObject().ActiveSelf() && frames < 400) {
    Run(kFrame, 2);
    ++frames;
  }
  EXPECT_NEAR(frames * kFrame, 2.6f, 0.05f);
  EXPECT_FALSE(H(*human).isRespawning);
  EXPECT_FLOAT_EQ(human->health, human->maxHealth);
  EXPECT_TRUE(H(*human).HasImmunity(HealthHandler::ImmunitySource::Revive));

  // Two seconds of real time are one second of engine time here.
  Run(0.9f, 2);
  EXPECT_TRUE(H(*human).IsImmune());
  Run(0.2f, 2);
  EXPECT_FALSE(H(*human).IsImmune());
  EXPECT_EQ(H(*human).ImmunitySources(), "none");

  // No respawn is left: the next death is a normal one.
  H(*human).TakeDamage({5, 0}, 1000, ai);
  EXPECT_TRUE(human->dead);
  EXPECT_FALSE(H(*human).isRespawning);
}

TEST_F(HealthReviveTest, AnAIWithRespawnsDiesNormally) {
  ai->stats->respawns = 2;
  ai->stats->remainingRespawns = 2;
  H(*ai).TakeDamage({}, 1000, human);
  EXPECT_TRUE(ai->dead);
  EXPECT_FALSE(H(*ai).isRespawning);
  EXPECT_EQ(ai->stats->remainingRespawns, 2);
}

TEST_F(HealthReviveTest, ProtectionIsNotStretchedBySlowMotionOrPause) {
  H(*human).Revive(true);
  clock->DoSlowDown();
  clock->timeStop = 0;  // a hit stop on top: game time stands still
  Run(1.9f);
  EXPECT_TRUE(H(*human).IsImmune());
  Run(0.2f);
  EXPECT_FALSE(H(*human).IsImmune());
}

TEST_F(HealthReviveTest, OneWindowEndingNeverReopensAnother) {
  HealthHandler& h = H(*human);
  using S = HealthHandler::ImmunitySource;

  // The roster switches damage off (round won) while the revive window runs.
  h.Revive(true);
  roster->SetPlayerCanTakeDamage(false);
  Run(2.2f);
  EXPECT_FALSE(h.HasImmunity(S::Revive));
  EXPECT_TRUE(h.IsImmune());
  EXPECT_EQ(h.ImmunitySources(), "roster");

  // The roster switches damage back on while the block window runs.
  h.Block();
  roster->SetPlayerCanTakeDamage(true);
  EXPECT_TRUE(h.IsImmune());
  EXPECT_EQ(h.ImmunitySources(), "block");

  // A revive during the block window: the block's end leaves the revive window open.
  h.Revive(false);
  EXPECT_EQ(h.ImmunitySources(), "revive+block");
  Run(0.6f);
  EXPECT_EQ(h.ImmunitySources(), "revive");
  float before = human->health;
  h.TakeDamage({}, 10, ai);
  EXPECT_FLOAT_EQ(human->health, before);
  Run(1.6f);
  EXPECT_FALSE(h.IsImmune());
  h.TakeDamage({}, 10, ai);
  EXPECT_FLOAT_EQ(human->health, before - 10);
}

TEST_F(HealthReviveTest, ABlockRightAfterAnotherKeepsAFullWindow) {
  HealthHandler& h = H(*human);
  h.Block();
  Run(0.3f);
  h.Block();
  Run(0.3f);
  EXPECT_TRUE(h.HasImmunity(HealthHandler::ImmunitySource::Block));
  Run(0.3f);
  EXPECT_FALSE(h.IsImmune());
}

TEST_F(HealthReviveTest, ReviveRestoresTheFighter) {
  // Revives reach authored reactions through a RespawnEvent on a child.
  int revives = 0, protectionEnds = 0;
  auto* relay = world->CreateObject("OnRevive", &ai->GetTransform()).Add<RespawnEvent>();
  relay->reviveEvent.Add([&] { ++revives; });
  RunFrames(1);
  H(*ai).delayedReviveAction.Add([&] { ++protectionEnds; });
  ai->stats->respawns = 2;
  ai->stats->slowSlow = 0.5f;
  ai->stunTime = 3;
  ai->playerVel->velocity = {4, 4};
  ai->block->counter = 0;
  H(*ai).flyingFor = 2;
  H(*ai).TakeDamage({}, 1000, human);
  ASSERT_TRUE(ai->dead);

  H(*ai).Revive(true);
  EXPECT_EQ(revives, 1);
  EXPECT_TRUE(ai->GetObject().ActiveSelf());
  EXPECT_FALSE(ai->dead);
  EXPECT_FLOAT_EQ(ai->health, 100);
  EXPECT_EQ(ai->stats->remainingRespawns, 2);
  EXPECT_EQ(ai->stats->slowSlow, 0);
  EXPECT_EQ(ai->stunTime, 0);
  EXPECT_EQ(ai->playerVel->velocity, eng::Vec2{});
  EXPECT_FALSE(ai->block->IsOnCD());
  EXPECT_FALSE(ai->block->IsBlocking());
  EXPECT_EQ(H(*ai).flyingFor, 0);
  Run(2.1f);
  EXPECT_EQ(protectionEnds, 1);

  // A partial revive leaves the respawns as they are.
  ai->stats->remainingRespawns = 0;
  H(*ai).Revive(false);
  EXPECT_EQ(ai->stats->remainingRespawns, 0);
}

TEST_F(HealthReviveTest, ADeathDuringAnIceStormLeavesNoSlowAfterTheRevive) {
  // Killed by a later hit while slowed, and killed by the storm's own damage.
  for (float startHealth : {100.f, 10.f}) {
    SCOPED_TRACE(startHealth);
    human->health = startHealth;
    H(*ai).IceStorm();  // the computer's storm reaches the human
    Run(0.5f);
    H(*human).TakeDamage({}, 1000, ai);
    ASSERT_TRUE(human->dead);
    H(*human).Revive(true);
    EXPECT_FLOAT_EQ(human->movement->slowAmount, 1);
    Run(2.1f);
  }
}

TEST_F(HealthReviveTest, TheOfferedReviveBringsTheHumanBackAfterTheDelay) {
  H(*human).TakeDamage({}, 1000, ai);
  ASSERT_TRUE(human->dead);
  H(*human).CallRevive();
  Run(2.5f);
  EXPECT_TRUE(human->dead);
  Run(0.2f);
  EXPECT_FALSE(human->dead);
  EXPECT_TRUE(human->GetObject().ActiveSelf());
}

TEST_F(HealthReviveTest, ARespawnDelayNeverRevivesAFighterThatIsAlreadyBack) {
  human->stats->remainingRespawns = 1;
  H(*human).TakeDamage({}, 1000, ai);
  ASSERT_TRUE(H(*human).isRespawning);
  Run(1);
  H(*human).Revive(true);  // a card pick's full revive comes first
  human->health = 70;
  int revives = 0;
  H(*human).reviveAction.Add([&] { ++revives; });
  Run(2);
  EXPECT_EQ(revives, 0);
  EXPECT_FLOAT_EQ(human->health, 70);
}

}  // namespace
}  // namespace game::testing
