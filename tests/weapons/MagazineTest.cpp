// The magazine: reload on the last round, the free refill after a quiet reload time,
// regeneration, size changes and the floor under the reload time.
#include "tests/weapons/WeaponTestWorld.h"

namespace game::testing {
namespace {

// Fires a gun through Attack and lets time pass either with the world's Run and Frames or by
// calling the magazine's Step directly. The checks span both objects: isReloading sits on the gun,
// while the round count and the ring belong to its GunAmmo.
class MagazineTest : public WeaponTestWorld {
 protected:
  Gun& Ready(int ammo, float reload) {
    Gun& g = MakeGun({}, ammo, reload);
    // A tiny attack interval keeps the rate of fire from refusing a shot one frame after the last,
    // so a refusal points to the magazine.
    g.attackSpeed = 0.01f;
    Frames(1);
    return g;
  }
  static GunAmmo& Mag(Gun& g) { return *g.gunAmmo.Get(); }
};

TEST_F(MagazineTest, TheLastRoundStartsAReloadThatRefusesTriggers) {
  Gun& gun = Ready(3, 1.5f);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(gun.Attack(0, false, 1, 1, true)) << i;
    Frames(1);
  }
  EXPECT_TRUE(gun.isReloading);
  EXPECT_TRUE(Mag(gun).RingShown());
  EXPECT_FALSE(gun.Attack(0, false, 1, 1, true));
  // 1.5 s of game time is 1.5 / 0.85 s of engine time.
  Run(1.5f);
  // 1.5 s of engine time is 1.275 s of game time, 85 % of the reload; the further 0.35 s brings it
  // to about 1.57 s, just past the end.
  EXPECT_TRUE(gun.isReloading);
  EXPECT_GT(Mag(gun).RingFill(), 0.8f);
  Run(0.35f);
  EXPECT_FALSE(gun.isReloading);
  EXPECT_EQ(Mag(gun).currentAmmo, 3);
  EXPECT_TRUE(gun.Attack(0, false, 1, 1, true));
}

TEST_F(MagazineTest, AQuietReloadTimeRefillsAPartlyUsedMagazine) {
  Gun& gun = Ready(3, 1.5f);
  ASSERT_TRUE(gun.Attack(0, false, 1, 1, true));
  Frames(1);
  ASSERT_TRUE(gun.Attack(0, false, 1, 1, true));
  // One round is left, so no reload has started; the refill comes all at once, from 1 to 3, when
  // the quiet time is up.
  EXPECT_EQ(Mag(gun).currentAmmo, 1);
  Run(1.5f);
  EXPECT_EQ(Mag(gun).currentAmmo, 1);
  Run(0.35f);
  EXPECT_EQ(Mag(gun).currentAmmo, 3);
  EXPECT_FALSE(gun.isReloading);
}

TEST_F(MagazineTest, RegenerationAddsRoundsOnlyWhileNotReloading) {
  Gun& gun = Ready(4, 10);
  GunAmmo& mag = Mag(gun);
  mag.ammoReg = 0.5f;  // two rounds a second for a magazine of four
  mag.currentAmmo = 1;
  // 0.4 s earns 0.8 of a round, which adds nothing yet; the next 0.2 s makes 1.2, so the fraction
  // must carry over between steps.
  mag.Step(0.4f);
  EXPECT_EQ(mag.currentAmmo, 1);
  mag.Step(0.2f);
  EXPECT_EQ(mag.currentAmmo, 2);
  gun.isReloading = true;
  // Halfway through the gun's 10 s reload, so a step of 1 s cannot finish it and refill the
  // magazine.
  mag.reloadCounter = 5;
  mag.Step(1);
  EXPECT_EQ(mag.currentAmmo, 2) << "a reloading magazine does not regenerate";
}

TEST_F(MagazineTest, ASizeChangeRedrawsAndRefills) {
  Gun& gun = Ready(3, 1.5f);
  GunAmmo& mag = Mag(gun);
  // A partly used magazine shows that the size change also refills it.
  mag.currentAmmo = 1;
  mag.maxAmmo = 7;
  mag.Step(0.01f);
  EXPECT_EQ(mag.currentAmmo, 7);
  EXPECT_EQ(mag.IconCount(), 7);
  EXPECT_TRUE(mag.IconFull(6));
  mag.maxAmmo = 3;  // a smaller magazine, the other way
  mag.Step(0.01f);
  EXPECT_EQ(mag.currentAmmo, 3);
  EXPECT_EQ(mag.IconCount(), 3);
}

TEST_F(MagazineTest, AReloadTimeOfZeroOrLessIsFloored) {
  // With a single round, the first shot is also the last and starts the reload at once.
  Gun& gun = Ready(1, 0);
  GunAmmo& mag = Mag(gun);
  for (float t : {0.f, -3.f}) {
    mag.reloadTime = t;
    EXPECT_FLOAT_EQ(mag.ReloadTime(), GunAmmo::kMinReloadTime);
  }
  ASSERT_TRUE(gun.Attack(0, false, 1, 1, true));
  EXPECT_TRUE(gun.isReloading);
  // The fill must stay finite even though the raw reload time is not positive.
  EXPECT_TRUE(std::isfinite(mag.RingFill()));
  Run(0.1f);
  EXPECT_FALSE(gun.isReloading);
}

TEST_F(MagazineTest, RoundStartResetRefillsAndEndsAReload) {
  Gun& gun = Ready(2, 5);
  ASSERT_TRUE(gun.Attack(0, false, 1, 1, true));
  Frames(1);
  ASSERT_TRUE(gun.Attack(0, false, 1, 1, true));
  ASSERT_TRUE(gun.isReloading);
  // No time runs between this call and the checks, so the 5 s reload can only have been ended by
  // the reset.
  Mag(gun).ResetAmmo();
  EXPECT_FALSE(gun.isReloading);
  EXPECT_EQ(Mag(gun).currentAmmo, 2);
  EXPECT_FALSE(Mag(gun).RingShown());
}

}  // namespace
}  // namespace game::testing
