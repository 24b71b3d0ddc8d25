// Heals (amount rules, particles, log lines, medic) and pushes (block refusal, flying time,
// the knock-up that turns the air time negative).
#include <gtest/gtest.h>

#include "HealthTestWorld.h"
#include "platform/render/ParticleEffect.h"
#include "progression/GameFollowData.h"

namespace game::testing {
namespace {

class HealthHealAndPushTest : public HealthTestWorld {
 protected:
  void SetUp() override {
    HealthTestWorld::SetUp();
    fighter = &AddFighter(0);
    ai = &AddFighter(1);
    Settle();
    h = fighter->healthHandler;
    eng::Object& partObj = world->CreateObject("HealPart", &fighter->GetTransform());
    auto* part = partObj.Add<eng::ParticleEffect>();
    part->playOnEnable = false;
    part->maxParticles = 50;
    h->healPart = part;
    h->onHealthChange.Add([this] { ++changes; });
  }
  Player* fighter = nullptr;
  Player* ai = nullptr;
  HealthHandler* h = nullptr;
  int changes = 0;
};

TEST_F(HealthHealAndPushTest, HealAmountsParticlesAndLogLines) {
  struct Case {
    float start, amount, expected;
    int particles;
    const char* healLine;  // null: no heal happens
  };
  const Case cases[] = {
      {50, 0, 50, 0, nullptr},                    // nothing to heal
      {50, -20, 50, 0, nullptr},                  // a negative heal is no damage either
      {100, 10, 100, 0, nullptr},                 // already full
      {50, 100, 100, 10, "Character Heal: 100"},  // capped, most particles
      {50, 3, 53, 1, "Character Heal: 3"},        // fewest particles
      {50, 12.5f, 62.5f, 2, "Character Heal: 12.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    fighter->health = c.start;
    h->healPart->Clear();
    logLines.clear();
    changes = 0;
    h->Heal(c.amount);
    EXPECT_FLOAT_EQ(fighter->health, c.expected);
    EXPECT_EQ(h->healPart->AliveCount(), c.particles);
    EXPECT_EQ(CountLog("Call Heal"), 1);
    EXPECT_EQ(changes, c.healLine ? 1 : 0);
    if (c.healLine) {
      EXPECT_EQ(CountLog(c.healLine), 1);
    }
  }
}

TEST_F(HealthHealAndPushTest, AHiddenFighterIsNotHealed) {
  h->TakeDamage({}, 1000, ai);
  ASSERT_TRUE(fighter->dead);
  h->Heal(30);
  EXPECT_EQ(fighter->health, 0);
}

TEST_F(HealthHealAndPushTest, RegenerationHealsOnGameTime) {
  fighter->health = 50;
  h->regeneration = 10;
  Run(1);
  EXPECT_NEAR(fighter->health, 50 + 10 * 0.85f, 0.2f);
  clock->timeStop = 0;
  const float frozen = fighter->health;
  Run(0.5f);
  EXPECT_FLOAT_EQ(fighter->health, frozen);
}

TEST_F(HealthHealAndPushTest, MedicHealsByTheHumansMedicLevel) {
  auto* follow = GameFollowData::Instance();
  ASSERT_GT(follow->offHandList.size(), 4u);
  follow->offHandList[4].SetItemLevel(11);
  for (Player* p : {fighter, ai}) {
    p->health = 10;
    changes = 0;
    p->healthHandler->Medic();
    EXPECT_FLOAT_EQ(p->health, 10 + 100 * 0.2f);
  }
  EXPECT_EQ(changes, 0);
  fighter->health = 95;
  h->Medic();
  EXPECT_FLOAT_EQ(fighter->health, 100);
}

TEST_F(HealthHealAndPushTest, AStrongUpwardImpulseFloatsTheFighter) {
  h->TakeForce({0, 1000}, eng::ForceMode2D::Impulse);
  EXPECT_FLOAT_EQ(fighter->sinceGrounded, -0.5f);  // -2.5, clamped
  EXPECT_FLOAT_EQ(fighter->playerVel->velocity.y, 10);

  // In force mode the lift is small: 500 (capped) x 0.003 x -0.005.
  fighter->sinceGrounded = 0;
  h->TakeForce({0, 1000}, eng::ForceMode2D::Force);
  EXPECT_FLOAT_EQ(fighter->sinceGrounded, -0.0075f);

  // A push down never lifts; a long air time is capped.
  fighter->sinceGrounded = 150;
  h->TakeForce({0, -1000}, eng::ForceMode2D::Impulse);
  EXPECT_FLOAT_EQ(fighter->sinceGrounded, 100);
}

TEST_F(HealthHealAndPushTest, TheBlockRefusesPushesAndFlyingTime) {
  h->flyingFor = 0;
  fighter->block->sinceBlock = 0;
  h->CallTakeForce({100, 0}, eng::ForceMode2D::Impulse, false, false, 2);
  EXPECT_EQ(fighter->playerVel->velocity, eng::Vec2{});
  EXPECT_EQ(h->flyingFor, 0);

  // Ignoring the block the push lands, but a blocking fighter is never thrown.
  h->CallTakeForce({100, 0}, eng::ForceMode2D::Impulse, false, true, 2);
  EXPECT_FLOAT_EQ(fighter->playerVel->velocity.x, 1);
  EXPECT_EQ(h->flyingFor, 0);

  fighter->block->sinceBlock = 10;
  h->CallTakeForce({100, 0}, eng::ForceMode2D::Impulse, false, false, 0.2f);
  EXPECT_EQ(h->flyingFor, 0);  // too short to count as thrown
  h->CallTakeForce({100, 0}, eng::ForceMode2D::Impulse, false, false, 2);
  EXPECT_FLOAT_EQ(h->flyingFor, 2);
  h->CallTakeForce({100, 0}, eng::ForceMode2D::Impulse, false, false, 1);
  EXPECT_FLOAT_EQ(h->flyingFor, 2);  // a shorter throw does not cut a longer one
}

TEST_F(HealthHealAndPushTest, FrozenOrIdleFightersAreNotPushed) {
  fighter->playerVel->simulated = false;
  h->TakeForce({0, 1000}, eng::ForceMode2D::Impulse);
  fighter->playerVel->simulated = true;
  fighter->isPlaying = false;
  h->CallTakeForce({0, 1000}, eng::ForceMode2D::Impulse);
  EXPECT_EQ(fighter->playerVel->velocity, eng::Vec2{});
  EXPECT_EQ(fighter->sinceGrounded, 0);
}

}  // namespace
}  // namespace game::testing
