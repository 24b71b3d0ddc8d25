// Particle emission and lifetime, and trails that keep their world-space points.
#include <gtest/gtest.h>

#include "platform/core/Rng.h"
#include "platform/core/World.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TrailRenderer.h"

namespace {
using namespace eng;

constexpr float kDt = 0.0625f;  // exact in binary, under the frame cap

class RenderEffectsTest : public testing::Test {
 protected:
  void Run(double seconds) {
    int n = static_cast<int>(seconds / kDt + 0.5);
    for (int i = 0; i < n; ++i) world.RunFrame(kDt, (++frames) * kDt);
  }
  ParticleEffect* Effect() {
    auto* fx = world.CreateObject("Fx").Add<ParticleEffect>();
    fx->startLifetime = {0.5f, 0.5f};
    return fx;
  }
  World world;
  int frames = 0;
};

TEST_F(RenderEffectsTest, BurstEmitsItsCountAndParticlesDieAfterTheirLifetime) {
  struct Case {
    const char* name;
    int burst, pool, alive;
  };
  const Case cases[] = {{"fits", 25, 100, 25}, {"pool caps the burst", 40, 30, 30}, {"empty burst", 0, 10, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object& o = world.CreateObject("Fx");
    auto* fx = o.Add<ParticleEffect>();
    fx->playOnEnable = false;
    fx->startLifetime = {0.5f, 0.5f};
    fx->maxParticles = c.pool;
    fx->bursts = {{0, c.burst}};
    fx->Play();
    EXPECT_EQ(fx->AliveCount(), c.alive);
    Run(0.25);
    EXPECT_EQ(fx->AliveCount(), c.alive);
    EXPECT_TRUE(fx->IsPlaying() || c.alive == 0);
    Run(0.375);  // past the lifetime and the 1 s duration has not fired anything else
    EXPECT_EQ(fx->AliveCount(), 0);
    world.Destroy(o);
  }
}

TEST_F(RenderEffectsTest, RateLoopingAndStop) {
  ParticleEffect* fx = Effect();
  fx->rateOverTime = 16;  // one particle per frame of 1/16 s
  fx->duration = 1;
  fx->looping = false;
  fx->Play();
  Run(0.25);
  EXPECT_EQ(fx->AliveCount(), 4);
  Run(1.5);  // emission ends with the cycle, the last ones die half a second later
  EXPECT_FALSE(fx->IsEmitting());
  EXPECT_EQ(fx->AliveCount(), 0);
  EXPECT_FALSE(fx->IsPlaying());

  // A looping burst fires once per cycle.
  ParticleEffect* loop = Effect();
  loop->playOnEnable = false;
  loop->looping = true;
  loop->duration = 0.25f;
  loop->startLifetime = {0.1f, 0.1f};
  loop->bursts = {{0.125f, 3}};
  loop->Play();
  Run(0.125);
  EXPECT_EQ(loop->AliveCount(), 3);
  Run(0.125);
  EXPECT_EQ(loop->AliveCount(), 0);
  Run(0.125);
  EXPECT_EQ(loop->AliveCount(), 3);

  // Stop lets living particles finish unless asked to clear; Emit works while stopped.
  loop->Stop();
  EXPECT_TRUE(loop->IsPlaying());
  loop->Stop(true);
  EXPECT_FALSE(loop->IsPlaying());
  loop->Emit(5);
  EXPECT_EQ(loop->AliveCount(), 5);
}

TEST_F(RenderEffectsTest, SameSeedSameSparksWithinTheCone) {
  auto run = [&] {
    Rng::Cosmetic().Seed(42);
    Object& o = world.CreateObject("Fx");
    o.GetTransform().PointUpAlong({1, 0, 0});  // emit along +x
    auto* fx = o.Add<ParticleEffect>();
    fx->playOnEnable = false;
    fx->spreadDegrees = 90;
    fx->startSpeed = {2, 4};
    fx->gravity = {0, -10};
    fx->Emit(20);
    fx->Simulate(0.25f);
    std::vector<ParticleEffect::Particle> out(fx->Particles().begin(), fx->Particles().end());
    world.Destroy(o);
    return out;
  };
  auto a = run();
  auto b = run();
  ASSERT_EQ(a.size(), 20u);
  ASSERT_EQ(b.size(), 20u);
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].pos, b[i].pos);
    EXPECT_EQ(a[i].lifetime, b[i].lifetime);
    // Launched within 45 degrees of +x at 2..4 units/s; gravity has since bent them down.
    Vec2 launch = a[i].vel - Vec2{0, -10} * 0.25f;
    EXPECT_GE(launch.x, launch.Length() * 0.7071f - 1e-3f);
    EXPECT_GE(launch.Length(), 2 - 1e-3f);
    EXPECT_LE(launch.Length(), 4 + 1e-3f);
  }
}

TEST_F(RenderEffectsTest, TrailKeepsWorldPointsWhenItsCarrierMovesAndClears) {
  Object& bullet = world.CreateObject("Bullet");
  Object& trailObj = world.CreateObject("Trail", &bullet.GetTransform());
  auto* trail = trailObj.Add<TrailRenderer>();
  trail->time = 1;
  trail->minVertexDistance = 0.5f;
  for (int i = 0; i <= 8; ++i) {
    bullet.GetTransform().SetPosition({i * 0.5f, 2, 0});
    Run(kDt);
  }
  ASSERT_EQ(trail->PointCount(), 9);
  EXPECT_EQ(trail->Point(0), Vec3(0, 2, 0));
  EXPECT_EQ(trail->Point(8), Vec3(4, 2, 0));

  // Detached, the trail stays where it is while the bullet flies on.
  trailObj.GetTransform().SetParent(nullptr, true);
  bullet.GetTransform().SetPosition({50, 2, 0});
  Run(kDt);
  EXPECT_EQ(trail->Point(0), Vec3(0, 2, 0));
  EXPECT_EQ(trail->PointCount(), 9);

  // Points age out after `time`.
  Run(1);
  EXPECT_EQ(trail->PointCount(), 1);  // only the one where the trail now rests, refreshed never
  trail->emitting = false;
  Run(1);
  EXPECT_EQ(trail->PointCount(), 0);

  trail->emitting = true;
  trailObj.GetTransform().SetPosition({0, 0, 0});
  Run(kDt);
  trailObj.GetTransform().SetPosition({1, 0, 0});
  Run(kDt);
  EXPECT_EQ(trail->PointCount(), 2);
  trail->Clear();
  EXPECT_EQ(trail->PointCount(), 0);
}

}  // namespace
