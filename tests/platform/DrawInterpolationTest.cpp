// Drawing between fixed steps: where moved nodes are drawn, jumps that must not sweep, and the
// simulation left exactly as it would be without any of it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RigidBody2D.h"

namespace {
using namespace eng;

constexpr float kFrame = 1.f / 60;

// Moves its object at a steady speed in the fixed steps, remembering where each step left it.
class StepMover : public Component {
 public:
  float speed = 3;
  std::vector<float> stepX;
  void FixedUpdate() override {
    Transform& t = GetTransform();
    t.SetPosition(t.Position() + Vec3{speed * Time::fixedDeltaTime, 0, 0});
    stepX.push_back(t.Position().x);
  }
};

// Lifts its object a little every frame, between the steps.
class FrameLifter : public Component {
 public:
  void Update() override { GetTransform().SetLocalPosition(GetTransform().LocalPosition() + Vec3{0, 0.5f, 0}); }
};

// Spawns a child-less object during a fixed step, far from anything.
class StepSpawner : public Component {
 public:
  Object* spawned = nullptr;
  void FixedUpdate() override {
    if (spawned) return;
    spawned = &GetWorld().CreateObject("spawned");
    spawned->GetTransform().SetPosition({40, 0, 0});
    spawned->Add<StepMover>();
  }
};

class DrawInterpolationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Transform::SetInterpolation(true);
  }
  void TearDown() override { Transform::SetInterpolation(true); }
  void Frame() { world.RunFrame(kFrame, Time::realtimeSinceStartup + kFrame); }
  World world;
};

TEST_F(DrawInterpolationTest, DrawnPositionLiesBetweenTheLastTwoStepsAndMovesEveryFrame) {
  Object& runner = world.CreateObject("runner");
  auto* mover = runner.Add<StepMover>();
  Object& limb = world.CreateObject("limb", &runner.GetTransform());
  limb.GetTransform().SetLocalPosition({0, 1, 0});
  float lastDrawn = -1;
  int framesWithoutStep = 0;
  for (int f = 0; f < 60; ++f) {
    const size_t before = mover->stepX.size();
    Frame();
    if (mover->stepX.size() < 2) continue;
    if (mover->stepX.size() == before) ++framesWithoutStep;
    const float newest = mover->stepX.back();
    const float previous = mover->stepX[mover->stepX.size() - 2];
    const float drawn = runner.GetTransform().DrawPosition().x;
    EXPECT_GE(drawn, previous - 1e-5f) << "frame " << f;
    EXPECT_LE(drawn, newest + 1e-5f) << "frame " << f;
    EXPECT_GT(drawn, lastDrawn) << "frame " << f << ": the drawing stood still";
    // The simulated placement is the last step's, untouched by drawing.
    EXPECT_EQ(runner.GetTransform().Position().x, newest);
    // A child is drawn with its parent's shift.
    EXPECT_FLOAT_EQ(limb.GetTransform().DrawPosition().x, drawn);
    EXPECT_FLOAT_EQ(limb.GetTransform().DrawWorld().Translation().y, 1);
    lastDrawn = drawn;
  }
  EXPECT_GT(framesWithoutStep, 0) << "the case needs frames in which no step ran";

  Transform::SetInterpolation(false);
  Frame();
  EXPECT_EQ(runner.GetTransform().DrawPosition().x, runner.GetTransform().Position().x);
}

TEST_F(DrawInterpolationTest, MovesBetweenStepsAreDrawnInFullAndOnlyStepMotionIsShifted) {
  Object& body = world.CreateObject("body");
  Object& hand = world.CreateObject("hand", &body.GetTransform());
  auto* mover = hand.Add<StepMover>();
  hand.Add<FrameLifter>();
  for (int f = 0; f < 30; ++f) {
    Frame();
    if (mover->stepX.size() < 2) continue;
    const Vec3 drawn = hand.GetTransform().DrawPosition();
    EXPECT_EQ(drawn.y, hand.GetTransform().Position().y) << "frame " << f;
    EXPECT_GE(drawn.x, mover->stepX[mover->stepX.size() - 2] - 1e-5f) << "frame " << f;
    EXPECT_LE(drawn.x, mover->stepX.back() + 1e-5f) << "frame " << f;
  }
}

TEST_F(DrawInterpolationTest, JumpsAreDrawnWhereTheyLandWithoutASweep) {
  Object& runner = world.CreateObject("runner");
  runner.Add<StepMover>();
  for (int f = 0; f < 10; ++f) Frame();
  ASSERT_NE(runner.GetTransform().DrawOffset().x, 0.f);

  struct Case {
    const char* name;
    void (*jump)(Transform&);
  };
  const Case cases[] = {
      {"placed by game code between steps",
       [](Transform& t) {
         t.SetPosition({-50, 7, 0});
       }},
      {"told it jumped", [](Transform& t) { t.Teleported(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int f = 0; f < 3; ++f) Frame();
    c.jump(runner.GetTransform());
    // The frame right after the jump: drawn exactly at its (simulated) landing place when no
    // step ran since; a step that ran moves it only by its own motion.
    const Vec3 landed = runner.GetTransform().Position();
    Frame();
    const Vec3 drawn = runner.GetTransform().DrawPosition();
    EXPECT_NEAR(drawn.x, landed.x, 3 * Time::fixedDeltaTime + 1e-4f);
    EXPECT_NEAR(drawn.y, landed.y, 1e-4f);
  }

  // Made during a step: drawn where it was put, not swept in from the origin.
  auto* spawner = world.CreateObject("spawner").Add<StepSpawner>();
  while (!spawner->spawned) Frame();
  EXPECT_EQ(spawner->spawned->GetTransform().DrawPosition().x, spawner->spawned->GetTransform().Position().x);
}

// Runs a falling body and a stepped mover; returns every placement the simulation produced.
std::vector<float> Simulate(bool interpolate) {
  Time::Reset();
  Transform::SetInterpolation(interpolate);
  World world;
  Physics2D physics{world};
  Object& ball = world.CreateObject("ball");
  ball.GetTransform().SetPosition({0, 5, 0});
  ball.Add<RigidBody2D>();
  ball.Add<CircleCollider2D>();
  Object& runner = world.CreateObject("runner");
  runner.Add<StepMover>();
  std::vector<float> out;
  for (int f = 0; f < 120; ++f) {
    world.RunFrame(kFrame, f * kFrame);
    for (Object* o : {&ball, &runner}) {
      Vec3 p = o->GetTransform().Position();
      out.insert(out.end(), {p.x, p.y, o->GetTransform().Rotation().z});
    }
  }
  world.Clear();
  Transform::SetInterpolation(true);
  return out;
}

TEST(DrawInterpolationSimulationTest, SimulationIsIdenticalWithInterpolationOnAndOff) {
  const std::vector<float> on = Simulate(true);
  const std::vector<float> off = Simulate(false);
  ASSERT_EQ(on.size(), off.size());
  for (size_t i = 0; i < on.size(); ++i) ASSERT_EQ(on[i], off[i]) << "value " << i;
  EXPECT_LT(on[on.size() - 5], 4.f) << "the ball must have fallen for the case to mean anything";
}

}  // namespace
