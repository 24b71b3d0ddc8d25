// The procedural legs on the authored fighter: feet stay planted while the body stands, step
// alternately at the authored pace while it runs, hang toward their rest in the air and land on
// the first ground below, ride on ground that moves; the leg is drawn along its curve.
#include <gtest/gtest.h>

#include <cmath>

#include "F1Arena.h"
#include "fighter/BezierCurve.h"
#include "fighter/IKLegMove.h"
#include "fighter/IkLeg.h"
#include "fighter/LegRaycasters.h"
#include "fighter/LegRenderer.h"
#include "fighter/LegRotator.h"
#include "fighter/RunSmoke.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/render/ParticleEffect.h"

namespace game::testing {
namespace {

class LegsTest : public F1Arena {
 protected:
  Player& Settled(eng::Vec2 at = {0, 1}) {
    Floor();
    Player& p = Spawn(at);
    Run(1.5f);
    return p;
  }
  static IkLeg& Leg(Player& p, const char* name) {
    return *p.GetObject().Find(std::string("Legs/") + name)->Get<IkLeg>();
  }
  static eng::Vec2 Target(const IkLeg& leg) { return leg.footTarget->GetTransform().Position().xy(); }
};

TEST_F(LegsTest, StandingFeetStayPlantedUntilPushedOutOfReach) {
  Player& p = Settled();
  IkLeg& back = Leg(p, "LegBack");
  IkLeg& front = Leg(p, "LegFront");
  const eng::Vec2 b0 = Target(back), f0 = Target(front);
  Run(1);
  EXPECT_TRUE(back.footDown);
  EXPECT_TRUE(front.footDown);
  EXPECT_NEAR((Target(back) - b0).Length(), 0, 1e-4f);
  EXPECT_NEAR((Target(front) - f0).Length(), 0, 1e-4f);
  EXPECT_NEAR(b0.y, 0, 0.02f);  // on the floor's top

  // Carried sideways further than half a leg from the hips, the feet catch up one at a time.
  p.GetTransform().Translate({0.8f, 0, 0});
  bool bothUp = false, stepped = false;
  RunUntil(1, [&] {
    bothUp |= !back.footDown && !front.footDown;
    stepped |= !back.footDown || !front.footDown;
    return false;
  });
  EXPECT_TRUE(stepped);
  EXPECT_FALSE(bothUp);
  EXPECT_TRUE(back.footDown && front.footDown);
  EXPECT_NEAR(Target(back).x, p.GetTransform().Position().x, 0.4f);
  EXPECT_NEAR(Target(front).x, p.GetTransform().Position().x, 0.4f);
}

TEST_F(LegsTest, RunningLegsAlternateAtTheAuthoredPace) {
  Player& p = Settled();
  IkLeg& back = Leg(p, "LegBack");
  IkLeg& front = Leg(p, "LegFront");
  const LegRaycasters& spring = *p.GetObject().Find("Legs")->Get<LegRaycasters>();
  ASSERT_EQ(spring.legs.size(), 2u);
  eng::Input::InjectKey("D", true);
  Run(0.5f);
  float bob = 0;  // the spring's summed step time, which drives the running bob
  int lifts[2] = {0, 0};
  bool was[2] = {true, true};
  bool bothUp = false;
  float stepGameTime = 0;  // of the back leg's steps
  int steps = 0;
  for (int i = 0; i < 120; ++i) {
    Frame();
    IkLeg* legs[2] = {&back, &front};
    for (int k = 0; k < 2; ++k) {
      if (was[k] && !legs[k]->footDown) ++lifts[k];
      was[k] = legs[k]->footDown;
    }
    bothUp |= !back.footDown && !front.footDown;
    if (!back.footDown) stepGameTime += TimeHandler::DeltaTime();
    bob = std::max(bob, spring.totalStepTime);
  }
  steps = lifts[0];
  eng::Input::InjectKey("D", false);
  EXPECT_FALSE(bothUp);
  EXPECT_GE(lifts[0], 3);
  EXPECT_NEAR(lifts[0], lifts[1], 1);
  // Each step lasts scale / stepSpeed seconds of game time (frames and steps interleave, so
  // allow a frame either way per step).
  const float expected = p.GetTransform().LocalScale().x / back.stepSpeed;
  EXPECT_NEAR(stepGameTime / steps, expected, 1.5f / 60);
  EXPECT_GT(bob, 0.5f);
  EXPECT_TRUE(p.isGrounded);
}

TEST_F(LegsTest, FeetHangInTheAirAndLandOnTheFirstGroundBelow) {
  Floor();
  Player& p = Spawn({0, 4});
  IkLeg& back = Leg(p, "LegBack");
  Run(0.2f);
  ASSERT_FALSE(p.isGrounded);
  // Hanging: near the rest point, led by the fall.
  const eng::Vec2 rest = back.restPosition + p.Velocity() * 0.08f;
  EXPECT_LT((Target(back) - rest).Length(), 0.25f);
  EXPECT_FALSE(back.raycastTransform);
  ASSERT_TRUE(RunUntil(3, [&] { return p.isGrounded; }));
  Run(0.1f);
  EXPECT_NEAR(Target(back).y, 0, 0.03f);
}

TEST_F(LegsTest, AFighterPutElsewhereLandsItsFeetThereAtOnce) {
  Player& p = Settled();
  IkLeg& back = Leg(p, "LegBack");
  p.GetTransform().Translate({6, 0, 0});  // a spawn point far away, on the same floor
  Frame();
  Frame();
  EXPECT_NEAR(Target(back).x, p.GetTransform().Position().x, 0.3f);
  EXPECT_NEAR(Target(back).y, 0, 0.03f);
}

TEST_F(LegsTest, APlantedFootRidesOnGroundThatMoves) {
  Floor();
  Box("Raft", {4, 0.25f}, {3, 0.5f});
  Player& p = Spawn({4, 1.5f});
  Run(1.5f);
  IkLeg& back = Leg(p, "LegBack");
  ASSERT_TRUE(back.footDown);
  eng::Object* raft = world->FindByName("Raft");
  ASSERT_NE(raft, nullptr);
  const eng::Vec2 before = Target(back);
  // Raft and rider move together, as a fighter carried by a platform does.
  raft->GetTransform().Translate({0.3f, 0, 0});
  p.GetTransform().Translate({0.3f, 0, 0});
  Run(0.1f);
  EXPECT_NEAR(Target(back).x - before.x, 0.3f, 0.02f);
}

TEST_F(LegsTest, ALegIsDrawnAlongItsCurveWithTheLastSegmentHidden) {
  Player& p = Settled();
  eng::Object* hip = p.GetObject().Find("LegLines/HipBack");
  ASSERT_NE(hip, nullptr);
  LegRenderer& r = *hip->Get<LegRenderer>();
  ASSERT_EQ(r.segments.size(), static_cast<size_t>(cfg.legSegments));
  const float last = static_cast<float>(cfg.legSegments - 1);
  EXPECT_EQ(r.segments.back()->GetTransform().LocalScale().x, 0);
  const eng::Vec3 a = r.start->GetTransform().Position(), b = r.mid->GetTransform().Position(),
                  c = r.end->GetTransform().Position();
  for (int i : {0, 4, cfg.legSegments - 2}) {
    const eng::Vec3 want = BezierCurve::QuadraticBezier(a, b, c, static_cast<float>(i) / last);
    EXPECT_NEAR((r.segments[i]->GetTransform().Position().xy() - want.xy()).Length(), 0, 1e-4f) << i;
  }
}

TEST_F(LegsTest, LegsTurnToTheRunAndDustFliesOnlyWhenFast) {
  Player& p = Settled();
  LegRotator& turn = *p.GetObject().Find("Legs")->Get<LegRotator>();
  auto& dust = *p.GetObject().Find("RunDust")->Get<eng::ParticleEffect>();
  eng::Input::InjectKey("A", true);
  Run(0.8f);
  eng::Input::InjectKey("A", false);
  EXPECT_NEAR(turn.angles.y, 0, 1);
  // The knee points the way of the run.
  const eng::Object* knee = p.GetObject().Find("LegLines/HipBack/Knee");
  const eng::Object* hip = p.GetObject().Find("LegLines/HipBack");
  EXPECT_LT(knee->GetTransform().Position().x, hip->GetTransform().Position().x);
  const bool fast = std::fabs(p.Velocity().x) > 5;
  EXPECT_EQ(dust.AliveCount() > 0, fast) << p.Velocity().x;
  Run(2);
  EXPECT_EQ(dust.AliveCount(), 0);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// The stepper for legs under a physics body: a kinematic body gliding over the floor.
class LegMoveTest : public F1Arena {
 protected:
  IKLegMove& Leg(eng::Object& body, const char* name, float x) {
    eng::Object& node = world->CreateObject(name, &body.GetTransform());
    node.GetTransform().SetLocalPosition({x, 0, 0});
    eng::Object& foot = world->CreateObject("Foot", &node.GetTransform());
    foot.GetTransform().SetLocalPosition({0, -0.6f, 0});
    eng::Object& target = world->CreateObject(std::string(name) + "Target");
    target.GetTransform().SetPosition(foot.GetTransform().Position());
    auto* leg = node.Add<IKLegMove>();
    leg->foot = &foot;
    leg->target = &target;
    leg->mask = 1u << kGroundLayer;
    leg->footCurveUp = eng::Curve({{0, 0}, {0.12f, 0.25f}, {0.25f, 0}});
    return *leg;
  }
};

TEST_F(LegMoveTest, FeetPlantOnTheGroundAndStepInTurnAsTheBodyMoves) {
  Floor();
  eng::Object& body = world->CreateObject("Crawler");
  body.GetTransform().SetPosition({0, 1, 0});
  auto* rb = body.Add<eng::RigidBody2D>(eng::BodyType2D::Kinematic);
  IKLegMove& a = Leg(body, "LegA", -0.1f);
  IKLegMove& b = Leg(body, "LegB", 0.1f);
  a.otherLeg = &b;
  b.otherLeg = &a;
  // Straight down onto the floor: never through it from some other point first.
  for (int i = 0; i < 18; ++i) {
    Frame();
    EXPECT_GT(a.target->GetTransform().Position().y, -0.01f) << i;
  }
  // Landed at once on the floor under each foot, and standing still they stay.
  EXPECT_NEAR(a.target->GetTransform().Position().y, 0, 0.01f);
  EXPECT_NEAR(a.target->GetTransform().Position().x, -0.1f, 0.05f);
  EXPECT_NEAR(a.defaultAllowedFootDistance, 0.6f, 1e-4f);

  rb->SetVelocity({3, 0});
  int steps[2] = {0, 0};
  float prev[2] = {a.animationTime, b.animationTime};
  bool bothLifted = false;
  float lowest = 10, highest = -10;
  for (int i = 0; i < 120; ++i) {
    Frame();
    IKLegMove* legs[2] = {&a, &b};
    for (int k = 0; k < 2; ++k) {
      if (legs[k]->animationTime < prev[k]) ++steps[k];
      prev[k] = legs[k]->animationTime;
      const float y = legs[k]->target->GetTransform().Position().y;
      lowest = std::min(lowest, y);
      highest = std::max(highest, y);
    }
    bothLifted |= !a.touchesGround && !b.touchesGround;
  }
  EXPECT_GE(steps[0], 3);
  EXPECT_GE(steps[1], 3);
  EXPECT_FALSE(bothLifted);
  EXPECT_GT(lowest, -0.01f);  // never into the floor
  EXPECT_LT(highest, 0.3f);   // lifted no higher than the curve
  // Feet keep up with the body.
  EXPECT_NEAR(a.target->GetTransform().Position().x, body.GetTransform().Position().x, 1);
}

}  // namespace
}  // namespace game::testing
