// What a hit does: the shooter's own safety window, damage and knockback growing with the square of
// the damage up to a cap, bounces with their damage factors, a drill that hurts a fighter once, and two
// projectiles trading their damage as health.
#include "fighter/FighterTuning.h"
#include "platform/physics/CircleCollider2D.h"
#include "tests/weapons/WeaponTestWorld.h"
#include "weapons/ProjectileCollision.h"
#include "weapons/RayHitDrill.h"
#include "weapons/RayHitReflect.h"

namespace game::testing {
namespace {

// Many of these tests call Hit directly with a hand-made contact, which fixes the moment and order
// of the hits. The drill and the head-on test let real flight and collision find the contact
// instead.
class HitOrderTest : public WeaponTestWorld {
 protected:
  // A still shot owned by `owner` with `damage`; its Start runs in the next frame.
  ProjectileHit& Shot(eng::Vec3 at, Player* owner, float damage, eng::Vec3 velocity = {}) {
    // The rotation points the shot's forward axis (z) along world +x. A velocity passed in is
    // local, so {0, 0, 20} flies to the right at 20.
    eng::Object& o = world->Instantiate("TestShot", at, eng::Quat::LookRotation({1, 0, 0}, {0, 0, 1}));
    auto* ph = o.Get<ProjectileHit>();
    ph->damage = damage;
    ph->hasControl = true;
    ph->ownPlayer = owner;
    o.Get<SpawnedAttack>()->spawner = owner;
    auto* m = o.Get<MoveTransform>();
    m->localForce = velocity;
    return *ph;
  }
  // A contact at the fighter's centre, with the normal facing a shot that comes from the left.
  static HitInfo On(Player& p) {
    HitInfo h;
    h.point = p.GetTransform().Position().xy();
    h.normal = {-1, 0};
    h.collider = p.mainCol;
    h.transform = &p.GetTransform();
    return h;
  }
  // The same kind of contact for a wall, which needs its own collider. The normal along -x is what
  // turns a shot flying right back to the left.
  HitInfo OnWall(eng::Object& wall) {
    HitInfo h;
    h.point = wall.GetTransform().Position().xy();
    h.normal = {-1, 0};
    h.collider = wall.Get<eng::Collider2D>();
    h.transform = &wall.GetTransform();
    return h;
  }
};

TEST_F(HitOrderTest, AFreshShotSparesItsShooterUnlessFullSelfDamage) {
  Player& shooter = Fighter(0, {0, 0});
  Settle();
  ProjectileHit& shot = Shot({0, 0, 0}, &shooter, 10);
  // One frame lets the shot's Start run, yet leaves it young enough to be inside the safety
  // window.
  Frames(1);
  shot.Hit(On(shooter), false);
  EXPECT_EQ(shooter.health, 100);
  Run(0.65f);
  // The same shot hits again, so the spared contact above must not have used it up.
  shot.Hit(On(shooter), false);
  EXPECT_LT(shooter.health, 100) << "after the window the shooter can be hit";

  ProjectileHit& reckless = Shot({0, 0, 0}, &shooter, 10);
  reckless.fullSelfDamage = true;
  const float before = shooter.health;
  Frames(1);
  reckless.Hit(On(shooter), false);
  EXPECT_LT(shooter.health, before);
}

TEST_F(HitOrderTest, DamageLandsAndKnockbackGrowsWithItsSquare) {
  Player& shooter = Fighter(0, {-5, 0});
  // A health of 1000 keeps both targets alive, so their remaining health and their speed can be
  // compared.
  Player& a = Fighter(1, {0, 0}, 1000);
  Player& b = Fighter(2, {5, 0}, 1000);
  Settle();
  ProjectileHit& light = Shot({-1, 0, 0}, &shooter, 55);
  ProjectileHit& heavy = Shot({4, 0, 0}, &shooter, 110);
  Frames(1);
  // Both hits must start from rest, or speed left over from settling would distort the ratio.
  a.playerVel->velocity = b.playerVel->velocity = {};
  light.Hit(On(a), false);
  heavy.Hit(On(b), false);
  EXPECT_LT(a.health, 1000);
  EXPECT_LT(b.health, a.health);
  ASSERT_GT(a.playerVel->velocity.x, 0) << "pushed along the flight";
  // Twice the damage (110 against 55) gives 2 squared, so four times the speed.
  EXPECT_NEAR(b.playerVel->velocity.x / a.playerVel->velocity.x, 4, 0.01f);
  EXPECT_TRUE(light.GetObject().IsDestroyed()) << "a plain shot ends on its hit";
}

// A top-level gun's shot carries hundreds of times a first gun's damage; its knockback stops
// growing at the cap (110 shipped), or the target flew thousands of kilometres out of the arena.
TEST_F(HitOrderTest, KnockbackStopsGrowingAtItsDamageCap) {
  const float cap = FighterTuning::Shared().knockbackDamageCap;
  ASSERT_LT(cap, 1000);
  Player& shooter = Fighter(0, {-5, 0});
  Player& a = Fighter(1, {0, 0}, 1e6f);
  Player& b = Fighter(2, {5, 0}, 1e6f);
  Settle();
  ProjectileHit& atCap = Shot({-1, 0, 0}, &shooter, cap);
  // 200 times the cap would push 40000 times as hard under the square alone; the expected speed
  // ratio is 1.
  ProjectileHit& past = Shot({4, 0, 0}, &shooter, cap * 200);
  Frames(1);
  a.playerVel->velocity = b.playerVel->velocity = {};
  atCap.Hit(On(a), false);
  past.Hit(On(b), false);
  EXPECT_LT(b.health, a.health) << "the damage itself is not capped";
  ASSERT_GT(a.playerVel->velocity.x, 0);
  EXPECT_NEAR(b.playerVel->velocity.x / a.playerVel->velocity.x, 1, 0.01f);
}

TEST_F(HitOrderTest, APercentageShotKeepsItsRaisedDamage) {
  Player& shooter = Fighter(0, {-5, 0});
  Player& target = Fighter(1, {0, 0}, 200);
  Settle();
  ProjectileHit& shot = Shot({-1, 0, 0}, &shooter, 10);
  shot.percentageDamage = 0.1f;
  // The bounces keep the shot from ending on this hit, so its damage can still be read afterwards.
  auto* reflect = shot.GetObject().Add<RayHitReflect>();
  reflect->reflects = 5;
  Frames(1);
  shot.Hit(On(target), false);
  // The base of 10 plus a tenth of the target's 200 health, which is 20.
  EXPECT_FLOAT_EQ(shot.damage, 30);
}

TEST_F(HitOrderTest, BouncesScaleDamageAndTheLastContactEndsTheShot) {
  eng::Object& wall = Wall({3, 0});
  ProjectileHit& shot = Shot({0, 0, 0}, nullptr, 10, {0, 0, 20});
  auto* reflect = shot.GetObject().Add<RayHitReflect>();
  reflect->reflects = 2;
  reflect->dmgM = 1.5f;
  Frames(1);
  shot.Hit(OnWall(wall), false);
  EXPECT_FLOAT_EQ(shot.damage, 15);
  EXPECT_LT(shot.move.Get()->velocity.x, 0) << "mirrored off the wall";
  shot.Hit(OnWall(wall), false);
  EXPECT_FLOAT_EQ(shot.damage, 15 * 1.3f);
  EXPECT_FALSE(shot.GetObject().IsDestroyed());
  shot.Hit(OnWall(wall), false);
  EXPECT_TRUE(shot.GetObject().IsDestroyed());
}

TEST_F(HitOrderTest, ADrillDamagesAFighterItPassesThroughOnce) {
  Player& shooter = Fighter(0, {-8, 0});
  Player& target = Fighter(1, {0, 0}, 500);
  Settle();
  ProjectileHit& shot = Shot({-2, 0, 0}, &shooter, 20, {0, 0, 30});
  world->CreateObject("Drill", &shot.GetTransform()).Add<RayHitDrill>()->metersOfDrilling = 20;
  // The shot may be destroyed during the run, so the Ref is asserted before the plain reference is
  // used again.
  eng::Ref<ProjectileHit> alive = &shot;
  Run(0.4f);
  ASSERT_TRUE(alive) << "a drill goes on through";
  EXPECT_GT(shot.GetTransform().Position().x, 1);
  // The shot overlaps the target on its way through, and exactly one hit of 20 may come off the
  // health.
  EXPECT_FLOAT_EQ(500 - target.health, 20);
}

TEST_F(HitOrderTest, HeadOnProjectilesTradeDamageAsHealth) {
  // Gives a shot a trigger circle on the attacks layer so that shots can meet each other. It is
  // attached after the damage is set and before the first frame, because scaleWithDMG derives the
  // health from that damage.
  auto withBody = [&](ProjectileHit& ph) {
    eng::Object& body = world->CreateObject("Collision", &ph.GetTransform());
    body.layer = kAttacks;
    body.Add<eng::CircleCollider2D>(0.15f)->SetIsTrigger(true);
    body.Add<ProjectileCollision>()->scaleWithDMG = true;
  };
  ProjectileHit& strong = Shot({-3, 0, 0}, nullptr, 50, {0, 0, 20});
  // Built by hand because Shot faces +x, while this one has to fly the other way.
  eng::Object& weakObj = world->Instantiate("TestShot", {3, 0, 0}, eng::Quat::LookRotation({-1, 0, 0}, {0, 0, 1}));
  ProjectileHit& weak = *weakObj.Get<ProjectileHit>();
  weak.damage = 20;
  weakObj.Get<MoveTransform>()->localForce = {0, 0, 20};
  withBody(strong);
  withBody(weak);
  eng::Ref<ProjectileHit> s = &strong, w = &weak;
  // The two start 6 units apart and close at 40 units per second, so they meet after roughly 0.15
  // s, well within this run.
  Run(0.3f);
  EXPECT_FALSE(w) << "the weaker dies";
  ASSERT_TRUE(s) << "the stronger goes on";
  // 50 less the weaker shot's 20 leaves 30.
  EXPECT_FLOAT_EQ(strong.GetObject().GetInChildren<ProjectileCollision>()->health, 30);
}

}  // namespace
}  // namespace game::testing
