// The small parts attack templates are built from: lifetimes on the game clock and their
// shrink, thresholds of scale events, trail scaling with damage, delays, shrinking that stops
// at nothing, death events, unparenting, and shots that keep their authored stats.
#include "common/TimeHandler.h"
#include "fighter/FighterTuning.h"
#include "fighter/PlayerVelocity.h"
#include "fighter/RotationHandler.h"
#include "platform/math/MathUtil.h"
#include "platform/render/TrailRenderer.h"
#include "tests/weapons/WeaponTestWorld.h"
#include "weapons/DegreaseSizeByTime.h"
#include "weapons/DelayEvent.h"
#include "weapons/DestroyEvent.h"
#include "weapons/DontChangeMe.h"
#include "weapons/FollowScale.h"
#include "weapons/FollowTransform.h"
#include "weapons/ForceMultiplier.h"
#include "weapons/Populate.h"
#include "weapons/RemoveAfterSeconds.h"
#include "weapons/ScaleEvent.h"
#include "weapons/ScaleTrailFromDamage.h"
#include "weapons/SetScaleFromSizeAndExtraSize.h"
#include "weapons/Unparent.h"

namespace game::testing {
namespace {

// Most tests here put one component on a bare object, set its fields before the first frame and
// then let the world run. Where an object may be destroyed, an eng::Ref is tested instead of the
// plain reference, which would dangle.
class EffectComponentsTest : public WeaponTestWorld {
 protected:
  eng::Object& Thing(float scale = 1) {
    eng::Object& o = world->CreateObject("Thing");
    o.GetTransform().SetLocalScale({scale, scale, scale});
    return o;
  }
  // Engine seconds for `seconds` of game time.
  float Game(float seconds) const { return seconds / TimeHandler::Instance()->baseTimeScale; }
};

// The checks bracket the end of the lifetime: 3 s times a scale of 2 is 6 s of game time, so at
// 5.9 s the size is untouched and at 6.1 s the shrink has begun.
TEST_F(EffectComponentsTest, ALifetimeRunsOnGameTimeLongerForBiggerThingsThenShrinks) {
  eng::Object& big = Thing(2);
  auto* life = big.Add<RemoveAfterSeconds>();
  life->seconds = 3;
  life->scaleWithScale = true;
  life->shrink = true;
  eng::Ref<eng::Object> ref = &big;
  Run(Game(5.9f));
  EXPECT_FLOAT_EQ(big.GetTransform().LocalScale().x, 2) << "a scale of 2 doubles the 3 s";
  Run(Game(0.2f));
  EXPECT_LT(big.GetTransform().LocalScale().x, 2) << "then it shrinks";
  // The shrink began about 0.12 s ago.
  Run(0.25f);
  EXPECT_TRUE(ref) << "the shrink takes at least 0.4 s";
  // With the 0.12 s and 0.25 s already gone, this brings the shrink to about 0.82 s, past its
  // longest duration.
  Run(0.45f);
  EXPECT_FALSE(ref) << "and at most 0.67 s";

  eng::Object& nothing = Thing(0);
  auto* gone = nothing.Add<RemoveAfterSeconds>();
  gone->scaleWithScale = true;
  eng::Ref<eng::Object> zero = &nothing;
  Frames(2);
  EXPECT_FALSE(zero) << "a thing of no size goes at once instead of dividing by zero";
  EXPECT_FLOAT_EQ(RemoveAfterSeconds::Curve(0.5f), 0.5f);
}

// Chosen returns an index into the list, or -1 for none. The thresholds are out of order and hold
// a duplicate on purpose, so the result cannot rest on a sorted list.
TEST_F(EffectComponentsTest, AScaleEventFiresTheHighestThresholdBelowTheScale) {
  ScaleEvent e;
  for (float t : {0.5f, 1.f, 2.f, 1.f, 0.f}) {
    e.events.emplace_back();
    e.events.back().threshold = t;
  }
  struct Case {
    float scale;
    // The comparison is strict: a scale of 1 picks index 0 (0.5), not the threshold equal to it.
    // Of the two thresholds of 1, a scale of 1.5 picks the earlier, index 1. The threshold of 0 at
    // index 4 is not picked even for 0.5 or 0.1.
    int chosen;
  } cases[] = {{1.5f, 1}, {1, 0}, {2.5f, 2}, {0.5f, -1}, {0.1f, -1}};
  for (const Case& c : cases) EXPECT_EQ(e.Chosen(c.scale), c.chosen) << "scale " << c.scale;

  eng::Object& o = Thing(1.5f);
  auto* real = o.Add<ScaleEvent>();
  real->events.resize(2);
  // A scale of 1.5 is above both thresholds, so a count on the second event would mean lower ones
  // fire too. The second frame shows that the chosen event does not repeat.
  real->events[0].threshold = 1;
  real->events[1].threshold = 0.5f;
  int fired[2] = {0, 0};
  real->events[0].scaleEvent.Add([&] { ++fired[0]; });
  real->events[1].scaleEvent.Add([&] { ++fired[1]; });
  Frames(2);
  EXPECT_EQ(fired[0], 1);
  EXPECT_EQ(fired[1], 0);
}

TEST_F(EffectComponentsTest, TrailsGrowWithTheShotsDamageUpToTheSizeCap) {
  const float cap = FighterTuning::Shared().sizeDamageCap;
  // The 165 row expects an unclamped factor, so it holds only while the cap lies above it.
  ASSERT_GT(cap, 165) << "the shipped cap leaves a first match's shots alone";
  struct Case {
    // The factor is (damage / 55 + 1) / 2 with the damage clamped to the cap: 55 gives 1, 165
    // gives 2 and 0 gives 0.5. The last row, at 70 times the cap, must therefore match the row at
    // the cap.
    float damage, factor;
    int caps;
  } cases[] = {{55, 1, 0},
               {165, 2, 5},
               {0, 0.5f, 0},
               {cap, (cap / 55 + 1) * 0.5f, cap > 500 ? 10 : 5},
               // a top-level gun's shot: as wide as one at the cap, not a screen wide
               {cap * 70, (cap / 55 + 1) * 0.5f, cap > 500 ? 10 : 5}};
  for (const Case& c : cases) {
    eng::Object& shot = Thing();
    shot.Add<ProjectileHit>()->damage = c.damage;
    auto* trail = shot.Add<eng::TrailRenderer>();
    // The authored width and time go in before the first frame, since they are the base that the
    // scaling multiplies.
    trail->widthMultiplier = 0.1f;
    trail->time = 0.2f;
    auto* scale = shot.Add<ScaleTrailFromDamage>();
    Frames(1);
    EXPECT_NEAR(trail->widthMultiplier, 0.1f * c.factor, 1e-5f) << "damage " << c.damage;
    EXPECT_NEAR(trail->time, 0.2f * c.factor, 1e-5f);
    EXPECT_EQ(scale->capVertices, c.caps);
    // A bounce that raises the damage rescales from the authored trail, not the last one.
    shot.Get<ProjectileHit>()->damage = 55;
    scale->Rescale();
    // After the 165 row the width stands at 0.2. Rescaling at 55 must give 0.1 again; a factor of
    // 1 applied to the current width would leave it at 0.2.
    EXPECT_NEAR(trail->widthMultiplier, 0.1f, 1e-5f);
    world->Destroy(shot);
  }
}

TEST_F(EffectComponentsTest, ADelayStartedTwiceFiresOnce) {
  auto* d = Thing().Add<DelayEvent>();
  d->time = 0.5f;
  int fired = 0;
  d->delayedEvent.Add([&] { ++fired; });
  Frames(1);
  d->Go();
  Run(0.2f);
  // This second call lands inside the first wait. The check after another 0.4 s falls past the end
  // of the first wait but before the second would end, and the final half second covers the time
  // when the second would have fired.
  d->Go();
  Run(0.4f);
  EXPECT_EQ(fired, 1) << "the first wait fires and cancels the second";
  Run(0.5f);
  EXPECT_EQ(fired, 1);
}

TEST_F(EffectComponentsTest, ShrinkingStopsAtNothingAndGrowingWaitsForTheGun) {
  eng::Object& shrinking = Thing(0.5f);
  shrinking.Add<DegreaseSizeByTime>();
  Run(1);
  // The exact zero matters: a size that kept falling would turn negative and mirror the object.
  EXPECT_FLOAT_EQ(shrinking.GetTransform().LocalScale().x, 0) << "no mirrored growth past zero";

  eng::Object& growing = Thing(1);
  auto* grow = growing.Add<SetScaleFromSizeAndExtraSize>();
  Run(1);
  EXPECT_NEAR(growing.GetTransform().LocalScale().x, 1.1f, 0.01f);
  // The growth so far was about 0.1 in one second. Another second without growth shows that this
  // value switches it off.
  grow->destroyBulletAfterMultiplier = 1;
  Run(1);
  EXPECT_NEAR(growing.GetTransform().LocalScale().x, 1.1f, 0.01f) << "a lifetime factor of exactly 1 stops it";
}

TEST_F(EffectComponentsTest, ADeathEventFiresWhenItsObjectGoes) {
  eng::Object& o = Thing();
  int fired = 0;
  o.Add<DestroyEvent>()->deathEvent.Add([&] { ++fired; });
  Frames(1);
  world->Destroy(o);
  // The count is read a frame after Destroy, so the test does not depend on whether the event
  // fires in the call itself or when the frame removes the object.
  Frames(1);
  EXPECT_EQ(fired, 1);
}

TEST_F(EffectComponentsTest, AnUnparentedTrailFollowsThenOutlivesItsCarrier) {
  eng::Object& carrier = Thing();
  eng::Object& smoke = world->CreateObject("Smoke", &carrier.GetTransform());
  auto* u = smoke.Add<Unparent>();
  u->follow = true;
  u->destroyDelay = 0.5f;
  eng::Ref<eng::Object> ref = &smoke;
  Frames(2);
  // Checked before the carrier moves, so that the matching position further down can come only
  // from following and not from still being a child.
  EXPECT_EQ(smoke.GetTransform().Parent(), nullptr) << "it leaves its carrier at once";
  carrier.GetTransform().SetPosition({2, 1, 0});
  Frames(2);
  EXPECT_NEAR(smoke.GetTransform().Position().x, 2, 1e-4f) << "and follows it";
  world->Destroy(carrier);
  // The delay of 0.5 s counts from the loss of the carrier: the smoke is still there at 0.3 s and
  // gone by 0.7 s.
  Run(0.3f);
  EXPECT_TRUE(ref) << "it outlives the carrier";
  Run(0.4f);
  EXPECT_FALSE(ref);
}

TEST_F(EffectComponentsTest, AShotMarkedToKeepItsStatsIgnoresTheGun) {
  // The template runs the TestShot builder on the same root and then overrides its damage. The
  // marker sits on a child, so the gun has to find it below the root and not just on it.
  eng::Templates::Register("KeptShot", [](eng::Object& root) {
    (*eng::Templates::Find("TestShot"))(root);
    root.Get<ProjectileHit>()->damage = 7;
    root.GetWorld().CreateObject("Marker", &root.GetTransform()).Add<DontChangeMe>();
  });
  Gun& gun = MakeGun();
  // Differs from the template's 7, so the final check tells which of the two values the shot kept.
  gun.damage = 40;
  gun.projectiles = {ProjectilesToSpawn{"KeptShot", 1}};
  Frames(1);
  ASSERT_TRUE(gun.Attack(0, true, 1, 1, false));
  ASSERT_EQ(Shots().size(), 1u);
  EXPECT_FLOAT_EQ(Shots().front()->damage, 7);
}

TEST_F(EffectComponentsTest, APopulatedRowIsRebuiltFromScratch) {
  eng::Templates::Register("Pip", [](eng::Object&) {});
  eng::Object& model = Thing(0.5f);
  eng::Object& row = world->CreateObject("Row");
  auto* pop = row.Add<Populate>();
  pop->target = "Pip";
  pop->targetObject = &model;
  // With the model left out, the list holds just the copies, and its size equals times.
  pop->includeTargetInList = false;
  pop->times = 3;
  pop->DoPopulate();
  ASSERT_EQ(pop->list.size(), 3u);
  // A Ref, because the next DoPopulate destroys this copy and the test then asks whether it is
  // gone.
  eng::Ref<eng::Object> first = pop->list[0];
  EXPECT_EQ(first->GetTransform().Parent(), &row.GetTransform());
  EXPECT_FLOAT_EQ(first->GetTransform().LocalScale().x, 0.5f) << "copies take the model's scale";
  pop->times = 2;
  pop->DoPopulate();
  Frames(1);
  EXPECT_FALSE(first) << "the old row goes";
  EXPECT_EQ(pop->list.size(), 2u);
  pop->UpdateChild(1, false);
  EXPECT_FALSE(pop->list[1]->ActiveSelf());
  pop->UpdateChild(7, false);  // out of range: nothing
}

// Followers keep the place and take the scale of their target while it lives, whether the target
// was there at their start or handed over later, and stay put once it is gone.
TEST_F(EffectComponentsTest, FollowersKeepTheirPlaceAndScaleWhileTheTargetLives) {
  // In the late pass a frame runs before the target is set, so the followers start with none and
  // must take their offset when it appears.
  for (const bool late : {false, true}) {
    eng::Object& leader = Thing(1);
    leader.GetTransform().SetPosition({2, 1, 0});
    eng::Object& rider = Thing(1);
    // This places the rider (0.5, 1) away from the leader, the offset that has to be kept.
    rider.GetTransform().SetPosition({2.5f, 2, 0});
    auto* follow = rider.Add<FollowTransform>();
    auto* scale = rider.Add<FollowScale>();
    if (!late) follow->target = scale->target = &leader;
    Frames(1);
    if (late) follow->target = scale->target = &leader;
    Frames(1);
    leader.GetTransform().SetPosition({-3, 4, 0});
    // The leader's new scale must not stretch the offset: (-3, 4) plus (0.5, 1) is (-2.5, 5),
    // whereas a doubled offset would give (-2, 6).
    leader.GetTransform().SetLocalScale({2, 2, 2});
    Frames(3);
    EXPECT_NEAR(rider.GetTransform().Position().x, -2.5f, 1e-4f) << (late ? "handed over late" : "at start");
    EXPECT_NEAR(rider.GetTransform().Position().y, 5, 1e-4f) << (late ? "handed over late" : "at start");
    EXPECT_FLOAT_EQ(rider.GetTransform().LocalScale().x, 2);
    world->Destroy(leader);
    Frames(3);
    EXPECT_NEAR(rider.GetTransform().Position().x, -2.5f, 1e-4f) << "stays where it was left";
    EXPECT_FLOAT_EQ(rider.GetTransform().LocalScale().x, 2);
  }
}

TEST_F(EffectComponentsTest, TheUprightSpringTurnsBackTowardUpAndStopsInATimeStop) {
  RotationHandler h;
  h.torque = 2;
  TimeHandler& clock = *TimeHandler::Instance();
  // The clock is shared and the torque depends on it, so the running value is set explicitly
  // before the first readings.
  clock.timeScale = 1;
  const float tiltedRight = h.TorqueFor(eng::Quat::Euler(0, 0, -30) * eng::Vec3::Up());
  const float tiltedLeft = h.TorqueFor(eng::Quat::Euler(0, 0, 30) * eng::Vec3::Up());
  // A torque of 2 times 30 degrees gives 60, and the sign is opposite to the tilt.
  EXPECT_NEAR(tiltedLeft, -60, 0.01f) << "torque x degrees, turning a body tilted left (counterclockwise) back";
  EXPECT_NEAR(tiltedRight, 60, 0.01f);
  EXPECT_FLOAT_EQ(h.TorqueFor(eng::Vec3::Up()), 0);
  clock.timeScale = 0;
  EXPECT_FLOAT_EQ(h.TorqueFor(eng::Quat::Euler(0, 0, 30) * eng::Vec3::Up()), 0);
}

// A fighter pushed sideways: its torso reels the way of the push, the spring stands it up again on
// the game clock, and a fighter made bigger by cards (its push factor below 1) is pushed less.
TEST_F(EffectComponentsTest, APushReelsTheTorsoAndTheSpringStandsItUp) {
  Player& p = Fighter(0, {0, 0});
  Settle();
  PlayerVelocity& vel = *p.playerVel;
  eng::Transform* body = p.GetTransform().Find("Body");
  ASSERT_NE(body, nullptr);
  p.healthHandler->TakeForce({1500, 0}, eng::ForceMode2D::Impulse, false, false, 0);
  float most = 0;
  // The lean builds up over some frames after the push, so the test keeps the lowest value seen.
  // Clockwise is negative, hence min.
  for (int i = 0; i < 12; ++i) {
    Frames(1);
    most = std::min(most, vel.lean);
  }
  EXPECT_LT(most, -8) << "pushed toward +x, the top goes with the push: a clockwise lean";
  EXPECT_GT(most, -vel.maxLean - 1e-3f);
  // A positive angle turns counterclockwise and moves the top toward -x, so a lean of -10 degrees
  // gives an up vector with x of about +0.17.
  EXPECT_NEAR(body->Up().x, -std::sin(vel.lean * eng::kDeg2Rad), 1e-3f) << "the drawn body node leans";

  TimeHandler* clock = TimeHandler::Instance();
  // Stopped while the torso is still leaning, so that a spring that ignored the clock would show
  // as a changed lean.
  clock->timeStop = 0;
  const float held = vel.lean;
  Run(0.5f);
  EXPECT_FLOAT_EQ(vel.lean, held) << "a time stop holds the reel";
  clock->timeStop = 1;
  Run(Game(1.5f));
  EXPECT_LT(std::abs(vel.lean), 1) << "upright again";

  const struct {
    float multiplier;
    float speed;
  } sizes[] = {{1, 15}, {0.5f, 7.5f}};
  for (const auto& c : sizes) {
    p.GetObject().Get<ForceMultiplier>()->multiplier = c.multiplier;
    // Cleared so that speed left from the previous push does not add to this one. The same force
    // of 1500 then gives 15 at a factor of 1 and 7.5 at 0.5.
    vel.velocity = {};
    p.healthHandler->TakeForce({1500, 0}, eng::ForceMode2D::Impulse, false, false, 0);
    EXPECT_NEAR(vel.velocity.x, c.speed, 1e-3f) << "push factor " << c.multiplier;
  }
}

}  // namespace
}  // namespace game::testing
