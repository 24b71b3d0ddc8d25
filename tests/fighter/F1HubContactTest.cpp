// The hub's contact latches and clocks: ground and wall reports, the one-pass grace before a
// contact is forgotten, the jump refill windows, slow air time while clinging, the decay of a
// knock-up, hard-landing dust and the ground body remembered for riding it.
#include <gtest/gtest.h>

#include <limits>

#include "common/TimeHandler.h"
#include "fighter/BaseCharacter.h"
#include "fighter/PlayerVelocity.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/render/ParticleEffect.h"

namespace game {
namespace {

class F1HubContactTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetQuiet(true);
    eng::Time::Reset();
    world.CreateObject("TimeHandler").Add<TimeHandler>();
    {
      eng::World::BuildScope scope(world);
      eng::Object& o = world.CreateObject("Fighter");
      hub = o.Add<BaseCharacter>();
      vel = o.Add<PlayerVelocity>();
      eng::Object& dust = world.CreateObject("LandDust", &o.GetTransform());
      land = dust.Add<eng::ParticleEffect>();
      land->playOnEnable = false;
      land->bursts = {{0, 5}};
      hub->landParts.push_back(land);
    }
    hub->isPlaying = true;
    // The integrator would move the fighter; these tests only watch the bookkeeping.
    vel->simulated = true;
    vel->isKinematic = false;
    hub->jumps = 3;
  }
  void TearDown() override { eng::Log::SetQuiet(false); }

  // One frame holding one physics step: the ground pass, then the per-frame step.
  void Step() {
    now += 0.02;
    world.RunFrame(0.02f, now);
  }
  void Ground(eng::RigidBody2D* rig = nullptr) { hub->TouchGround({0, 0, 0}, {0, 1, 0}, rig, nullptr); }

  eng::World world;
  eng::Physics2D physics{world};
  BaseCharacter* hub = nullptr;
  PlayerVelocity* vel = nullptr;
  eng::ParticleEffect* land = nullptr;
  double now = 0;
};

TEST_F(F1HubContactTest, GroundAndWallStayForOnePassWithoutANewContact) {
  hub->isGrounded = false;
  hub->wasGroundedLastFrame = false;
  Ground();
  EXPECT_TRUE(hub->isGrounded);
  Step();  // the pass that clears the latch keeps the ground
  EXPECT_TRUE(hub->isGrounded);
  Step();  // a whole pass without contact loses it
  EXPECT_FALSE(hub->isGrounded);

  hub->sinceJump = 1;
  hub->TouchWall({-1, 0}, {0.5f, 0, 0});
  EXPECT_TRUE(hub->isWallGrab);
  EXPECT_EQ(hub->sinceWallGrab, 0);
  Step();
  EXPECT_TRUE(hub->isWallGrab);
  Step();
  EXPECT_FALSE(hub->isWallGrab);
  EXPECT_EQ(hub->sinceWallGrab, 0);
  Step();  // counting again only once it has let go
  EXPECT_NEAR(hub->sinceWallGrab, 0.02f * 0.85f, 1e-6f);
}

TEST_F(F1HubContactTest, JumpsRefillOnlyOutsideTheFreshJumpWindows) {
  struct Case {
    const char* name;
    bool wall;
    float sinceJump;
    bool grounded;
    int jumpsAfter;
  };
  const Case cases[] = {
      {"ground 0.2 s after a jump", false, 0.2f, false, 0},
      {"ground 0.21 s after a jump", false, 0.21f, false, 3},
      {"wall 0.14 s after a jump", true, 0.14f, false, 0},
      {"wall 0.15 s after a jump", true, 0.15f, false, 3},
      {"wall while grounded", true, 1, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hub->currentJumps = 0;
    hub->sinceJump = c.sinceJump;
    hub->isGrounded = c.grounded;
    hub->isWallGrab = false;
    hub->wallPos = {9, 9, 9};
    if (c.wall) {
      hub->TouchWall({1, 0}, {2, 0, 0});
      // A fresh jump still records the wall it touched; while grounded nothing is recorded.
      EXPECT_EQ(hub->wallPos == (eng::Vec3{9, 9, 9}), c.grounded);
      EXPECT_EQ(hub->isWallGrab, c.jumpsAfter > 0);
    } else {
      Ground();
    }
    EXPECT_EQ(hub->currentJumps, c.jumpsAfter);
  }
}

TEST_F(F1HubContactTest, AirTimeGrowsSlowlyOnlyWhileClingingCloseToAWall) {
  struct Case {
    float wallDistance;
    bool wallGrab;
    float rate;
  };
  const Case cases[] = {{0.5f, true, 0.2f}, {0.7f, true, 1}, {0.5f, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.wallDistance << (c.wallGrab ? " clinging" : " free"));
    hub->isGrounded = hub->wasGroundedLastFrame = false;
    hub->sinceGrounded = 0;
    hub->wallDistance = c.wallDistance;
    hub->isWallGrab = c.wallGrab;
    hub->wasWallGrabLastFrame = true;  // survives this frame's wall step
    Step();
    // One step of game time; the clock runs at 0.85.
    EXPECT_NEAR(hub->sinceGrounded, 0.02f * 0.85f * c.rate, 1e-6f);
  }
}

TEST_F(F1HubContactTest, AKnockUpDecaysBackTowardZeroAndIdleFightersDoNotAge) {
  hub->isGrounded = hub->wasGroundedLastFrame = false;
  hub->sinceGrounded = -0.5f;
  Step();
  const float step = 0.02f * 0.85f;
  const float expected = eng::Lerp(-0.5f + step, 0.f, step * 15);
  EXPECT_NEAR(hub->sinceGrounded, expected, 1e-5f);

  hub->isPlaying = false;
  hub->sinceGrounded = 0.3f;
  hub->isGrounded = true;
  hub->wasGroundedLastFrame = false;
  Step();
  EXPECT_EQ(hub->sinceGrounded, 0.3f);
  EXPECT_TRUE(hub->isGrounded);  // not playing: the ground state is not aged either
}

TEST_F(F1HubContactTest, HardLandingDustScalesWithTheFallSpeed) {
  struct Case {
    float vy;
    bool plays;
    float scale;
  };
  const Case cases[] = {
      {-20, false, 0}, {-20.01f, true, 0.25f}, {-30, true, 0.375f}, {-40, true, 0.5f}, {-80, true, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vy);
    land->Stop(true);
    land->GetTransform().SetLocalScale({1, 1, 1});
    hub->isGrounded = false;
    vel->velocity = {2, c.vy};
    hub->GetTransform().SetPosition({1, 3, 0});
    hub->TouchGround({1.5f, 2, 0}, {0, 1, 0}, nullptr, nullptr);
    EXPECT_EQ(land->IsEmitting(), c.plays);
    if (c.plays) {
      EXPECT_NEAR(land->GetTransform().LossyScale().x, c.scale, 1e-3f);
      const eng::Vec3 p = land->GetTransform().Position();
      EXPECT_NEAR(p.x, 1 + 2 * 0.03f, 1e-5f);  // ahead of the fighter by its speed
      EXPECT_NEAR(p.y, 2, 1e-5f);
    }
  }
  // Already grounded: no dust however fast.
  land->Stop(true);
  vel->velocity = {0, -50};
  Ground();
  EXPECT_FALSE(land->IsEmitting());
}

TEST_F(F1HubContactTest, GroundContactRemembersTheBodyUnderfoot) {
  eng::Object& platform = world.CreateObject("Platform");
  auto* rig = platform.Add<eng::RigidBody2D>(eng::BodyType2D::Kinematic);
  Ground(rig);
  EXPECT_TRUE(hub->standOnRig.Is(rig));
  Ground(nullptr);
  EXPECT_FALSE(hub->standOnRig);
}

}  // namespace
}  // namespace game
