// Stun: it takes the controls away for its time on the game clock, a block shrugs it off,
// and a shorter stun never cuts a longer one short.
#include <gtest/gtest.h>

#include "HealthTestWorld.h"
#include "fighter/StunPlayer.h"
#include "weapons/SpawnedAttack.h"

namespace game::testing {
namespace {

class HealthStunTest : public HealthTestWorld {
 protected:
  void SetUp() override {
    HealthTestWorld::SetUp();
    fighter = &AddFighter(0);
    Settle();
  }
  StunHandler& Stun() { return *fighter->stunHandler; }
  Player* fighter = nullptr;
};

TEST_F(HealthStunTest, AStunTakesTheControlsForItsGameTime) {
  fighter->playerVel->velocity = {5, 3};
  fighter->sinceGrounded = 0.7f;
  Stun().AddStun(1);
  EXPECT_TRUE(fighter->isStunned);
  EXPECT_TRUE(fighter->movement->stunnedInput);
  EXPECT_EQ(fighter->playerVel->velocity, eng::Vec2{});

  // A shorter stun during a longer one does not shorten it.
  Stun().AddStun(0.2f);
  EXPECT_FLOAT_EQ(fighter->stunTime, 1);

  // One second of game time is 1 / 0.85 s of engine time.
  Run(1.1f);
  EXPECT_TRUE(fighter->isStunned);
  EXPECT_EQ(fighter->sinceGrounded, 0);
  Run(0.15f);
  EXPECT_FALSE(fighter->isStunned);
  EXPECT_FALSE(fighter->movement->stunnedInput);
  EXPECT_EQ(fighter->stunTime, 0);
}

TEST_F(HealthStunTest, AStunWhileBlockingIsIgnored) {
  fighter->block->sinceBlock = 0;
  Stun().AddStun(1);
  EXPECT_FALSE(fighter->isStunned);
  EXPECT_EQ(fighter->stunTime, 0);
}

TEST_F(HealthStunTest, AReviveEndsTheStun) {
  Stun().AddStun(5);
  fighter->healthHandler->Revive(true);
  RunFrames(2);
  EXPECT_FALSE(fighter->isStunned);
  EXPECT_FALSE(fighter->movement->stunnedInput);
}

TEST_F(HealthStunTest, AnAttackStuckToAFighterStunsItForItsOwnersStunTime) {
  Player& victim = AddFighter(1);
  fighter->stats->stunTime = 0.7f;
  eng::Object& attack = world->CreateObject("StunAttack", &victim.GetTransform());
  attack.Add<SpawnedAttack>()->spawner = fighter;
  auto* stun = attack.Add<StunPlayer>();
  RunFrames(1);  // the attack starts and reads its owner's stun time
  stun->Go();
  EXPECT_TRUE(victim.isStunned);
  EXPECT_FLOAT_EQ(victim.stunTime, 0.7f);
  EXPECT_FALSE(fighter->isStunned);
}

}  // namespace
}  // namespace game::testing
