// Tween progress over time for each style, delays, curves, replays and direction changes.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/World.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenRotation.h"
#include "platform/ui/TweenScale.h"

namespace {
using namespace eng;

// A power of two keeps the summed frame times exact, and stays under the 0.1 s frame cap.
constexpr float kDt = 0.0625f;

// Converts seconds to whole frames, so 0.25 s is 4 frames. Spans should be multiples of kDt, or
// the rounding shifts the moment being checked.
void RunFor(World& world, double seconds) {
  int frames = static_cast<int>(std::lround(seconds / kDt));
  for (int i = 0; i < frames; ++i) world.RunFrame(kDt, Time::realtimeSinceStartup + kDt);
}

// A linear 0 -> 10 slide along x, so the position reads the factor times ten.
TweenPosition* LinearSlide(Object& o) {
  // Duration is left at its default, and the callers' expected numbers rely on that being one
  // second.
  auto* t = o.Add<TweenPosition>();
  t->from = {0, 0, 0};
  t->to = {10, 0, 0};
  t->curve = Curve::Linear();
  return t;
}

// One row of the style table. The time counts from creation and so includes the delay; the last
// three fields are the state expected once that time has run.
struct StyleCase {
  const char* name;
  Tween::Style style;
  float delay;
  bool reverse;  // starts at 1 playing back
  double time;
  float factor;
  bool enabled;
  bool forwardAfter;
};

TEST(TweenTest, FactorOverTimeForEachStyle) {
  using S = Tween::Style;
  // Worked rows: a reversed loop at 1.25 s reaches 1 - 1.25 = -0.25 and wraps to 0.75. A ping-pong
  // at 2.25 s has gone up and down once and is 0.25 into its second rise, so it faces forward
  // again. With a 0.5 s delay, 2.0 s leaves 1.5 s of play, which is half-way back down.
  const StyleCase cases[] = {
      {"once halfway", S::Once, 0, false, 0.5, 0.5f, true, true},
      {"once stops at the end", S::Once, 0, false, 1.0, 1.f, false, true},
      {"once stays at the end", S::Once, 0, false, 1.5, 1.f, false, true},
      {"once reverse", S::Once, 0, true, 0.25, 0.75f, true, false},
      {"once reverse stops at 0", S::Once, 0, true, 1.25, 0.f, false, false},
      {"loop wraps to 0", S::Loop, 0, false, 1.25, 0.25f, true, true},
      {"loop twice round", S::Loop, 0, false, 2.5, 0.5f, true, true},
      {"loop reverse wraps to 1", S::Loop, 0, true, 1.25, 0.75f, true, false},
      {"pingpong reflects", S::PingPong, 0, false, 1.25, 0.75f, true, false},
      {"pingpong comes back", S::PingPong, 0, false, 2.25, 0.25f, true, true},
      {"pingpong from the end", S::PingPong, 0, true, 1.5, 0.5f, true, true},
      {"delay holds the start", S::Once, 0.5f, false, 0.25, 0.f, true, true},
      {"delay then runs", S::Once, 0.5f, false, 0.75, 0.25f, true, true},
      {"delay then ends", S::Once, 0.5f, false, 1.5, 1.f, false, true},
      {"delay before pingpong", S::PingPong, 0.5f, false, 2.0, 0.5f, true, false},
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each row, so no object or tween carries over from the row before.
    World world;
    Object& o = world.CreateObject("o");
    TweenPosition* t = LinearSlide(o);
    t->style = c.style;
    t->delay = c.delay;
    if (c.reverse) {
      // The direction is set before the reset because the reset goes to the start of the current
      // direction, which is 1 when playing back.
      t->PlayReverse();
      t->ResetToBeginning();
    }
    RunFor(world, c.time);
    EXPECT_NEAR(t->Factor(), c.factor, 1e-4f);
    EXPECT_NEAR(o.GetTransform().LocalPosition().x, c.factor * 10, 1e-3f);
    // Only a Once tween that has reached its end switches itself off; loops, ping-pongs and a
    // tween still waiting out its delay stay enabled.
    EXPECT_EQ(t->Enabled(), c.enabled);
    EXPECT_EQ(t->IsForward(), c.forwardAfter);
  }
}

TEST(TweenTest, DefaultCurveEasesTheAmountNotTheFactor) {
  World world;
  Object& o = world.CreateObject("o");
  auto* t = o.Add<TweenPosition>();
  // The start point and the curve keep their defaults. At s = 0.25 the ease gives 3 * 0.0625 - 2 *
  // 0.015625 = 0.15625, so x is 1.5625 while the factor stays linear in time.
  t->to = {10, 0, 0};
  RunFor(world, 0.25);
  EXPECT_NEAR(t->Factor(), 0.25f, 1e-4f);
  EXPECT_NEAR(t->Amount(), 0.15625f, 1e-4f);  // 3s^2 - 2s^3
  EXPECT_NEAR(o.GetTransform().LocalPosition().x, 1.5625f, 1e-3f);
}

TEST(TweenTest, ResetThenPlayForwardReplaysFromTheStartEachTime) {
  World world;
  Object& label = world.CreateObject("count");
  auto* t = label.Add<TweenScale>();
  t->from = {2, 2, 1};
  t->to = {1, 1, 1};
  t->duration = 0.5f;
  t->delay = 0.125f;
  t->curve = Curve::Linear();
  int finished = 0;
  t->onFinished.Add([&] { ++finished; });

  // The second and third passes begin with a tween that has finished and disabled itself, so they
  // also show that playing forward enables it again.
  for (int count = 1; count <= 3; ++count) {
    SCOPED_TRACE(count);
    // The reset writes the start scale at once, with no frame run in between.
    t->ResetToBeginning();
    EXPECT_EQ(label.GetTransform().LocalScale(), Vec3(2, 2, 1));  // jumps back before playing
    t->PlayForward();
    RunFor(world, 0.125);  // the delay is waited again on every replay
    EXPECT_NEAR(t->Factor(), 0.f, 1e-4f);
    // Half of the 0.5 s duration, so the scale is midway between 2 and 1.
    RunFor(world, 0.25);
    EXPECT_NEAR(label.GetTransform().LocalScale().x, 1.5f, 1e-3f);
    // The pass now totals 0.875 s against 0.625 s of delay and duration. The surplus frames must
    // not report the finish a second time.
    RunFor(world, 0.5);
    EXPECT_FALSE(t->Enabled());
    EXPECT_EQ(finished, count);
    EXPECT_NEAR(label.GetTransform().LocalScale().x, 1.f, 1e-4f);
  }
}

TEST(TweenTest, PlayReverseMidwayGoesBackFromTheCurrentFactorWithoutNewDelay) {
  World world;
  Object& o = world.CreateObject("o");
  TweenPosition* t = LinearSlide(o);
  t->delay = 0.25f;
  int finished = 0;
  t->onFinished.Add([&] { ++finished; });
  // 0.25 s of delay and 0.5 s of play bring the factor to 0.5.
  RunFor(world, 0.75);
  ASSERT_NEAR(t->Factor(), 0.5f, 1e-4f);
  // There is no reset here, so the factor is kept. If the delay were waited again, the next 0.25 s
  // would leave it at 0.5 instead of 0.25.
  t->PlayReverse();
  RunFor(world, 0.25);
  EXPECT_NEAR(t->Factor(), 0.25f, 1e-4f);
  EXPECT_EQ(finished, 0);
  // Twice the time needed to get back to 0, so this also checks that the factor stops there and
  // that arriving at 0 counts as one finish.
  RunFor(world, 0.5);
  EXPECT_NEAR(t->Factor(), 0.f, 1e-4f);
  EXPECT_NEAR(o.GetTransform().LocalPosition().x, 0.f, 1e-4f);
  EXPECT_FALSE(t->IsPlaying());
  EXPECT_EQ(finished, 1);
}

TEST(TweenTest, FinishedHandlerCanPlayTheTweenAgain) {
  World world;
  Object& o = world.CreateObject("o");
  TweenPosition* t = LinearSlide(o);
  // The direction test limits the handler to the forward finish; when the tween later ends at 0 it
  // is left switched off.
  t->onFinished.Add([t] {
    if (t->IsForward()) t->PlayReverse();
  });
  RunFor(world, 1.0);
  EXPECT_TRUE(t->Enabled());  // re-enabled by the handler after the tween switched itself off
  RunFor(world, 0.5);
  EXPECT_NEAR(t->Factor(), 0.5f, 1e-4f);
}

TEST(TweenTest, RunsOnEngineTimeAndOptionallyIgnoresTheTimeScale) {
  World world;
  Object& a = world.CreateObject("scaled");
  Object& b = world.CreateObject("unscaled");
  TweenPosition* scaled = LinearSlide(a);
  TweenPosition* unscaled = LinearSlide(b);
  unscaled->ignoreTimeScale = true;
  // The scale is static, so it applies to both tweens: 0.5 s of frames is 0.25 s of scaled time,
  // and only the tween that ignores the scale reaches 0.5.
  Time::timeScale = 0.5f;
  RunFor(world, 0.5);
  EXPECT_NEAR(scaled->Factor(), 0.25f, 1e-4f);
  EXPECT_NEAR(unscaled->Factor(), 0.5f, 1e-4f);
}

TEST(TweenTest, DisabledTweenHoldsItsValue) {
  World world;
  Object& o = world.CreateObject("o");
  TweenPosition* t = LinearSlide(o);
  RunFor(world, 0.25);
  t->SetEnabled(false);
  // Time passed while disabled must not be saved up, or the tween would jump ahead when enabled
  // again.
  RunFor(world, 0.5);
  EXPECT_NEAR(t->Factor(), 0.25f, 1e-4f);
  t->SetEnabled(true);  // enabling plays on from where it stopped
  RunFor(world, 0.25);
  EXPECT_NEAR(t->Factor(), 0.5f, 1e-4f);
}

TEST(TweenTest, ZeroDurationLandsOnTheEndInOneStep) {
  World world;
  Object& o = world.CreateObject("o");
  TweenPosition* t = LinearSlide(o);
  t->duration = 0;
  // A single frame must reach the end exactly, without dividing by the zero duration.
  RunFor(world, kDt);
  EXPECT_EQ(o.GetTransform().LocalPosition(), Vec3(10, 0, 0));
  EXPECT_FALSE(t->Enabled());
}

TEST(TweenTest, BeginHelpersStartFromTheCurrentValue) {
  World world;
  Object& o = world.CreateObject("o");
  o.GetTransform().SetLocalPosition({4, 0, 0});
  o.GetTransform().SetLocalEulerAngles({0, 0, 30});
  // Begin takes the start from the object's present local value: 4 to 8 is 6 half-way, and the
  // rotation from 30 to 90 is 60.
  TweenPosition* move = TweenPosition::Begin(o, 1, {8, 0, 0});
  move->curve = Curve::Linear();
  TweenRotation* spin = TweenRotation::Begin(o, 1, {0, 0, 90});
  spin->curve = Curve::Linear();
  RunFor(world, 0.5);
  EXPECT_NEAR(o.GetTransform().LocalPosition().x, 6.f, 1e-3f);
  EXPECT_NEAR(o.GetTransform().LocalEulerAngles().z, 60.f, 1e-2f);
  // Beginning again mid-way glides on from where the object is now.
  TweenPosition* again = TweenPosition::Begin(o, 1, {0, 0, 0});
  // A second Begin reuses the component already on the object, so two position tweens never
  // compete; it only takes a new start and rewinds the factor.
  EXPECT_EQ(again, move);
  EXPECT_NEAR(again->from.x, 6.f, 1e-3f);
  EXPECT_NEAR(again->Factor(), 0.f, 1e-6f);
}

TEST(TweenTest, WorldSpacePositionIgnoresTheParentsOffset) {
  World world;
  Object& parent = world.CreateObject("map");
  parent.GetTransform().SetPosition({100, 0, 0});
  Object& piece = world.CreateObject("piece", &parent.GetTransform());
  // The last argument selects world space. The piece sits at its parent's origin, so the start is
  // 100 rather than the local 0.
  TweenPosition* t = TweenPosition::Begin(piece, 1, {0, 10, 0}, true);
  t->curve = Curve::Linear();
  EXPECT_EQ(t->from, Vec3(100, 0, 0));
  // Half-way from 100 to 0 is world x 50, which under a parent at 100 is local -50.
  RunFor(world, 0.5);
  EXPECT_NEAR(piece.GetTransform().Position().x, 50.f, 1e-3f);
  EXPECT_NEAR(piece.GetTransform().Position().y, 5.f, 1e-3f);
  EXPECT_NEAR(piece.GetTransform().LocalPosition().x, -50.f, 1e-3f);
}

}  // namespace
