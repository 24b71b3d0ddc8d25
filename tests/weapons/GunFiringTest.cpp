// The firing pipeline: cooldown on the game clock, attacks per trigger, bursts, zero projectiles,
// locked guns, spread bounds and the shake formulas.
#include <cmath>

#include "platform/math/MathUtil.h"
#include "tests/weapons/WeaponTestWorld.h"

namespace game::testing {
namespace {

// Each test builds a gun with MakeGun, sets its public fields, runs one frame so the gun is set
// up, and then calls Attack by hand. The results are read back from Attack's return value, from
// ShotsFired or from the list that Shots gives of the projectiles in the world. Time moves only
// through Frames and Run, so two Attack calls with neither between them happen at the same moment.
// Passing true as Attack's second argument gets past the cooldown, which the spread and shake
// tests rely on to fire again without waiting.
class GunFiringTest : public WeaponTestWorld {};

TEST_F(GunFiringTest, CooldownRunsOnTheGameClock) {
  Gun& gun = MakeGun();
  gun.attackSpeed = 0.3f;
  Frames(1);
  EXPECT_TRUE(gun.Attack(0, false, 1, 1, true)) << "a new gun is ready at once";
  EXPECT_FALSE(gun.Attack(0, false, 1, 1, true));
  // Holding the trigger for 3 s of engine time at the game clock's 0.85: one attack per 0.3 s
  // of game time.
  int accepted = 1;
  // At 60 frames a second a frame is 0.85 / 60, about 0.0142 s of game time, so 0.3 s takes 22
  // frames. 179 frames hold 8 such waits, which with the first attack makes 9.
  for (int f = 0; f < 179; ++f) {
    Frames(1);
    accepted += gun.Attack(0, false, 1, 1, true) ? 1 : 0;
  }
  EXPECT_EQ(accepted, 9);
  // Slow motion slows the cooldown clock.
  TimeHandler::Instance()->timeStop = 0.25f;
  // At the normal rate 0.4 s would be 0.34 s of game time, enough to end the 0.3 s cooldown, so a
  // gun that is still not ready shows the slowed clock at work.
  Run(0.4f);
  EXPECT_FALSE(gun.IsReady(0));
}

TEST_F(GunFiringTest, AttacksPerTriggerFollowTheCharge) {
  // The counts fit 0.5 × charge / cooldown held between 1 and 10: a charge of 3 gives 1.5 / 0.3 =
  // 5, a charge of 100 hits the cap, and no charge still gives one attack. A locked gun ignores
  // the charge.
  struct Case {
    float charge, attackSpeed;
    bool locked;
    int expected;
  } cases[] = {{0, 0.3f, false, 1},
               {3, 0.3f, false, 5},
               {100, 0.3f, false, 10},
               {100, 0.3f, true, 1},
               // A cooldown of 0 or less is clamped, never divided by.
               {1, 0, false, 10},
               {1, -2, false, 10}};
  for (const Case& c : cases) {
    Gun& gun = MakeGun();
    gun.attackSpeed = c.attackSpeed;
    gun.lockGunToDefault = c.locked;
    Frames(1);
    ASSERT_TRUE(gun.Attack(c.charge, false, 1, 1, true));
    // Attacks after the first may fall in later frames, so the total is read only after they have
    // had time to fire.
    Run(0.5f);
    EXPECT_EQ(gun.ShotsFired(), c.expected) << "charge " << c.charge << " cooldown " << c.attackSpeed;
    world->Destroy(gun.GetObject());
    for (ProjectileHit* s : Shots()) world->Destroy(s->GetObject());
  }
}

TEST_F(GunFiringTest, BurstsAreSpacedOnlyWithTimeBetweenBullets) {
  Gun& spaced = MakeGun();
  spaced.bursts = 3;
  spaced.numberOfProjectiles = 2;
  spaced.timeBetweenBullets = 0.1f;
  Frames(1);
  ASSERT_TRUE(spaced.Attack(0, false, 1, 1, true));
  EXPECT_EQ(Shots().size(), 2u);
  // Each step of 0.11 s is just longer than one gap of 0.1 s, so it lets exactly one more burst of
  // two out. The longer wait at the end shows that firing stops at 3 × 2 = 6.
  Run(0.11f);
  EXPECT_EQ(Shots().size(), 4u);
  Run(0.11f);
  EXPECT_EQ(Shots().size(), 6u);
  Run(0.3f);
  EXPECT_EQ(Shots().size(), 6u);

  // The first gun's six shots must go, or the count below would come to twelve.
  for (ProjectileHit* s : Shots()) world->Destroy(s->GetObject());
  Gun& together = MakeGun();
  together.bursts = 3;
  together.numberOfProjectiles = 2;
  Frames(1);
  ASSERT_TRUE(together.Attack(0, false, 1, 1, true));
  EXPECT_EQ(Shots().size(), 6u) << "all six in the trigger's frame";
}

TEST_F(GunFiringTest, ZeroProjectilesIsAnAcceptedAttackThatSpawnsNothing) {
  Gun& gun = MakeGun();
  gun.numberOfProjectiles = 0;
  int attacks = 0;
  gun.AddAttackAction([&] { ++attacks; });
  Frames(1);
  EXPECT_TRUE(gun.Attack(0, false, 1, 1, true));
  // The cooldown restarts and the attack actions run although nothing is spawned, so an empty
  // attack still costs its wait.
  EXPECT_EQ(gun.sinceAttack, 0);
  EXPECT_EQ(attacks, 1);
  Frames(2);
  EXPECT_TRUE(Shots().empty());
}

TEST_F(GunFiringTest, LockedGunFiresOneStraightShotPerTemplate) {
  Gun& gun = MakeGun();
  gun.lockGunToDefault = true;
  gun.defaultCooldown = 0.5f;
  gun.numberOfProjectiles = 4;
  gun.spread = 1;
  Frames(1);
  // The charge of 5, the four projectiles and the wide spread are all set to be ignored: the lock
  // leaves one shot straight along the muzzle, and defaultCooldown takes the place of attackSpeed.
  ASSERT_TRUE(gun.Attack(5, false, 1, 1, true));
  ASSERT_EQ(Shots().size(), 1u);
  EXPECT_NEAR(Shots()[0]->GetTransform().Forward().x, 1, 1e-4);
  EXPECT_FLOAT_EQ(gun.usedCooldown(), 0.5f);
}

TEST_F(GunFiringTest, SpreadStaysInsideItsBounds) {
  Gun& gun = MakeGun();
  gun.spread = 0.2f;
  Frames(1);
  float widest = 0, slowest = 100, fastest = 0;
  for (int i = 0; i < 60; ++i) {
    ASSERT_TRUE(gun.Attack(0, true, 1, 1, true));
    const ProjectileHit* shot = Shots().back();
    // The shot was spawned in this same frame and its move reference may not be filled yet, so the
    // component is looked up directly. For the same reason the launch speed is read from
    // localForce and not from velocity.
    const MoveTransform* m = shot->move.Get() ? shot->move.Get() : shot->GetObject().Get<MoveTransform>();
    slowest = std::min(slowest, m->localForce.Length());
    fastest = std::max(fastest, m->localForce.Length());
    widest = std::max(widest, eng::Angle(shot->GetTransform().Forward().xy(), eng::Vec2{1, 0}));
  }
  // ±10 % launch speed around 50, and an angle of at most atan(0.2 / 0.75).
  EXPECT_GE(slowest, 45 - 1e-3);
  EXPECT_LE(fastest, 55 + 1e-3);
  EXPECT_LT(fastest - slowest, 10.01f);
  EXPECT_GT(fastest - slowest, 5) << "the speeds do spread";
  // The limit works out at about 14.9 degrees. The lower bounds here and on the speeds matter as
  // much, since a gun that ignored its spread would pass the upper ones.
  EXPECT_LE(widest, std::atan(0.2f / 0.75f) * 180 / 3.14159265f + 1e-3f);
  EXPECT_GT(widest, 5);
}

TEST_F(GunFiringTest, ShakeFollowsCooldownDamageAndProjectileCount) {
  Gun& gun = MakeGun();
  gun.damage = 20;
  gun.attackSpeed = 0.5f;
  Frames(1);
  ASSERT_TRUE(gun.Attack(0, false, 1, 1, true));
  // a = (0.5 + 1) / 2 = 0.75: hit shake 0.2 × 0.75 / 1 × 2 = 0.3; gun kick 0.75 × 20 × 3 / 200 + 0.2.
  EXPECT_NEAR(Shots()[0]->shake, 0.3f, 1e-5);
  EXPECT_NEAR(gun.shake, 0.425f, 1e-5);
  EXPECT_NEAR(Shots()[0]->stun, 20.f / 150, 1e-5);
  gun.forceSpecificShake = true;
  gun.shake = 2;
  // The cooldown of 0.5 s has not passed, so this attack is forced. Without forceSpecificShake it
  // would overwrite the 2 with the computed 0.425.
  ASSERT_TRUE(gun.Attack(0, true, 1, 1, true));
  EXPECT_EQ(gun.shake, 2);
}

}  // namespace
}  // namespace game::testing
