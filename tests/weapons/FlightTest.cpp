// Projectile flight: the parabola, simulation speed, the drag floor and its clamped frame time,
// the growing extra pull, and the lob predictor.
#include <cmath>

#include "tests/weapons/WeaponTestWorld.h"
#include "weapons/MoveTransformGravity.h"
#include "weapons/ProjectilePosition.h"

namespace game::testing {
namespace {

class FlightTest : public WeaponTestWorld {
 protected:
  MoveTransform& Shot(eng::Vec3 velocity, float gravity, float drag = 0) {
    eng::Object& o = world->CreateObject("Shot");
    auto* m = o.Add<MoveTransform>();
    m->velocity = velocity;
    m->gravity = gravity;
    m->drag = drag;
    return *m;
  }
};

TEST_F(FlightTest, ALaunchFollowsTheParabolaAtAnySimulationSpeed) {
  const float dt = 1.f / 60;
  const eng::Vec3 v0{40, 30, 0};  // 50 units/s
  MoveTransform& full = Shot(v0, 30);
  MoveTransform& half = Shot(v0, 30);
  half.simulationSpeed = 0.5f;
  for (int n = 1; n <= 60; ++n) {
    full.Step(dt);
    half.Step(dt);
    half.Step(dt);
    // Velocity first, then position: p_n = v0·n·dt − g·dt²·n(n+1)/2.
    const eng::Vec3 p = full.GetTransform().Position();
    EXPECT_NEAR(p.x, v0.x * n * dt, 1e-3);
    EXPECT_NEAR(p.y, v0.y * n * dt - 30 * dt * dt * n * (n + 1) / 2, 1e-3);
    // At half speed twice the frames cover the same curve, with half-length steps:
    // p_2n = v0·n·dt − g·dt²·n(2n+1)/4.
    EXPECT_NEAR(half.GetTransform().Position().y, v0.y * n * dt - 30 * dt * dt * n * (2 * n + 1) / 4, 1e-3);
    EXPECT_NEAR(half.GetTransform().Position().x, p.x, 1e-3);
  }
  EXPECT_NEAR(full.GetTransform().Forward().y, full.velocity.Normalized().y, 1e-4) << "it faces its flight";
}

TEST_F(FlightTest, DragStopsAtItsFloor) {
  MoveTransform& slowed = Shot({5, 0, 0}, 0, 10);
  MoveTransform& stopping = Shot({5, 0, 0}, 0, 10);
  stopping.allowStop = true;
  for (int i = 0; i < 600; ++i) {
    slowed.Step(1.f / 60);
    stopping.Step(1.f / 60);
  }
  // Without allowStop drag lets go at 2; with it, at dragMinSpeed 1 (less one step's bite).
  EXPECT_LE(slowed.velocity.Length(), 2.f);
  EXPECT_GT(slowed.velocity.Length(), 2.f * (1 - 10.f / 60));
  EXPECT_LE(stopping.velocity.Length(), 1.f);
  EXPECT_GT(stopping.velocity.Length(), 1.f * (1 - 10.f / 60));
}

TEST_F(FlightTest, DragReadsAClampedFrameTimeAndMotionTheRealOne) {
  MoveTransform& m = Shot({30, 0, 0}, 0, 10);
  m.Step(0.05f);
  EXPECT_NEAR(m.velocity.x, 30 * (1 - 0.02f * 10), 1e-4);
  EXPECT_NEAR(m.GetTransform().Position().x, 24 * 0.05f, 1e-4);
  EXPECT_NEAR(m.distanceTravelled, 24 * 0.05f, 1e-4);
}

TEST_F(FlightTest, TheExtraPullDoesNotDependOnTheFrameRate) {
  auto pulled = [&](float dt, int frames) {
    MoveTransform& m = Shot({}, 0);
    auto* g = world->CreateObject("Pull", &m.GetTransform()).Add<MoveTransformGravity>();
    g->move = &m;
    for (int i = 0; i < frames; ++i) g->Step(dt);
    return m.velocity.y;
  };
  const float at60 = pulled(1.f / 60, 60), at30 = pulled(1.f / 30, 30), at120 = pulled(1.f / 120, 120);
  EXPECT_LT(at60, 0);
  EXPECT_NEAR(at30 / at60, 1, 0.05f);
  EXPECT_NEAR(at120 / at60, 1, 0.05f);
  EXPECT_EQ(pulled(0, 60), 0) << "a stopped game clock adds nothing";
}

TEST_F(FlightTest, ThePredictorRecordsFortyPointsAndKeepsTheEarlierOfATie) {
  ProjectilePosition p({1, 0, 0}, 1, 0);
  p.GenerateAllPositionsAndGetBestResult({0, 0, 0}, {1.5f, 0, 0}, 1);
  EXPECT_EQ(p.positions.size(), 40u);
  EXPECT_FLOAT_EQ(p.bestResult.x, 1);
  EXPECT_FLOAT_EQ(p.bestDistance, 0.5f);
  ProjectilePosition lob({1, 1, 0}, 50, 100);
  lob.GenerateAllPositionsAndGetBestResult({}, {10, 0, 0}, 1.f / 60);
  // Up at 50 against 100 of gravity: the apex comes half a second (30 frames) in.
  EXPECT_LT(lob.positions.back().y, lob.positions[29].y) << "gravity bends the path down";
}

}  // namespace
}  // namespace game::testing
