// The fighter's own point mass and what pushes it: force and impulse modes, the kinematic
// freeze, base and air-time gravity, the run force with its input rules, and the jump rules
// with their timing windows. Fighters here are bare component sets without physics.
#include <gtest/gtest.h>

#include <cmath>

#include "common/TimeHandler.h"
#include "fighter/BaseCharacter.h"
#include "fighter/CharacterStatModifiers.h"
#include "fighter/Gravity.h"
#include "fighter/PlayerJump.h"
#include "fighter/PlayerMovement.h"
#include "fighter/PlayerVelocity.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace game {
namespace {

constexpr float kStep = 0.02f;
constexpr float kGameScale = 0.85f;  // the game clock's normal rate

class F1MotionTest : public ::testing::Test {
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
      stats = o.Add<CharacterStatModifiers>();
      move = o.Add<PlayerMovement>();
      jump = o.Add<PlayerJump>();
    }
    move->force = 1000;
    move->editorMove = false;
    jump->upForce = 1000;
    hub->isPlaying = true;
  }
  void TearDown() override { eng::Log::SetQuiet(false); }

  // One frame of exactly one physics step.
  void Step() {
    now += kStep;
    world.RunFrame(kStep, now);
  }

  eng::World world;
  BaseCharacter* hub = nullptr;
  PlayerVelocity* vel = nullptr;
  CharacterStatModifiers* stats = nullptr;
  PlayerMovement* move = nullptr;
  PlayerJump* jump = nullptr;
  double now = 0;
};

TEST_F(F1MotionTest, ForceActsForOneFiftyHertzStepAndImpulseAtOnce) {
  struct Case {
    eng::Vec2 force;
    ForceMode mode;
    float mass;
    eng::Vec2 expected;
  };
  const Case cases[] = {
      {{100, 0}, ForceMode::Impulse, 100, {1, 0}},
      {{100, 0}, ForceMode::Force, 100, {0.02f, 0}},
      {{0, -300}, ForceMode::Impulse, 50, {0, -6}},
      {{50, 25}, ForceMode::Force, 200, {0.005f, 0.0025f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mass " << c.mass);
    vel->velocity = {};
    vel->mass = c.mass;
    vel->AddForce(c.force, c.mode);
    EXPECT_NEAR(vel->velocity.x, c.expected.x, 1e-6f);
    EXPECT_NEAR(vel->velocity.y, c.expected.y, 1e-6f);
    // The 3D form reads only x and y; the single-argument form is force mode.
    vel->velocity = {};
    vel->AddForce(eng::Vec3{c.force, 99}, c.mode);
    EXPECT_NEAR(vel->velocity.x, c.expected.x, 1e-6f);
  }
  vel->velocity = {};
  vel->mass = 100;
  vel->AddForce(eng::Vec2{100, 0});
  EXPECT_NEAR(vel->velocity.x, 0.02f, 1e-6f);
}

TEST_F(F1MotionTest, EachStepAddsBaseGravityOnTheGameClockThenMovesByTheVelocity) {
  vel->velocity = {3, 0};
  hub->GetTransform().SetPosition({1, 2, 7});
  Step();
  const float vy = -20 * kStep * kGameScale;
  EXPECT_NEAR(vel->velocity.x, 3, 1e-5f);
  EXPECT_NEAR(vel->velocity.y, vy, 1e-5f);
  const eng::Vec3 p = hub->GetTransform().Position();
  EXPECT_NEAR(p.x, 1 + 3 * kStep * kGameScale, 1e-5f);
  EXPECT_NEAR(p.y, 2 + vy * kStep * kGameScale, 1e-5f);
  EXPECT_EQ(p.z, 0);  // the fighter lives on the play plane
}

TEST_F(F1MotionTest, FrozenOrIdleFightersKeepTheirPlace) {
  struct Case {
    const char* name;
    bool playing, simulated, kinematic;
    eng::Vec2 velocityAfter;
  };
  const Case cases[] = {
      // Kinematic: forces may be added, but the next step zeroes them and nothing moves.
      {"kinematic", true, true, true, {0, 0}},
      {"kinematic and not simulated", true, false, true, {0, 0}},
      // Not simulated: the velocity is kept for later, neither gravity nor motion happen.
      {"not simulated", true, false, false, {5, 5}},
      // Not playing: nothing is touched at all.
      {"not playing", false, true, true, {5, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hub->isPlaying = c.playing;
    vel->simulated = c.simulated;
    vel->isKinematic = c.kinematic;
    hub->GetTransform().SetPosition({4, 4, 0});
    vel->velocity = {};
    vel->AddForce(eng::Vec2{500, 500}, ForceMode::Impulse);
    Step();
    EXPECT_EQ(vel->velocity, c.velocityAfter);
    EXPECT_EQ(hub->GetTransform().Position(), (eng::Vec3{4, 4, 0}));
  }
}

TEST_F(F1MotionTest, AirTimeGravityGrowsWithTheShorterClockAndLiftsWhenNegative) {
  eng::Object& o = hub->GetObject();
  Gravity* gravity = o.Add<Gravity>();
  gravity->gravityForce = 10;
  // Not playing: no base gravity, no integration and no ageing, so only the air-time force acts.
  hub->isPlaying = false;
  struct Case {
    float sinceGrounded, sinceWallGrab, exponent, expectedDv;
  };
  const Case cases[] = {
      {0.5f, 1e9f, 1, -0.5f * 10 * kGameScale * kStep},
      {0.5f, 1e9f, 2, -0.25f * 10 * kGameScale * kStep},
      {2, 0.3f, 1, -0.3f * 10 * kGameScale * kStep},     // a fresh wall grab resets the clock too
      {0, 1e9f, 1, 0},                                   // on the ground: nothing extra
      {-0.4f, 1e9f, 2, 0.4f * 10 * kGameScale * kStep},  // a knock-up lifts, whatever the exponent
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.sinceGrounded << " / " << c.sinceWallGrab << " ^" << c.exponent);
    hub->sinceGrounded = c.sinceGrounded;
    hub->sinceWallGrab = c.sinceWallGrab;
    hub->isWallGrab = true;  // keeps the per-frame step from ageing sinceWallGrab
    gravity->exponent = c.exponent;
    vel->velocity = {};
    Step();
    EXPECT_NEAR(vel->velocity.y, c.expectedDv, 1e-6f);
  }
}

TEST_F(F1MotionTest, RunForceCountsDownInputDoubleAndIgnoresUpInput) {
  const float unit = 1000 * 0.01f * kStep;  // force × mass × 0.01, as velocity of one force step
  struct Case {
    const char* name;
    eng::Vec2 dir;
    bool grounded, stunned;
    float slow, speed, slowAmount;
    eng::Vec2 expected;
  };
  const Case cases[] = {
      {"right", {1, 0}, true, false, 0, 1, 1, {unit, 0}},
      {"up is ignored", {0, 1}, true, false, 0, 1, 1, {0, 0}},
      {"down counts double", {0, -1}, true, false, 0, 1, 1, {0, -2 * unit}},
      {"in the air", {-1, 0}, false, false, 0, 1, 1, {-0.3f * unit, 0}},
      {"stunned", {1, -1}, true, true, 0, 1, 1, {0, 0}},
      {"slowed, fast card, ice storm", {1, 0}, true, false, 0.5f, 2, 0.5f, {0.5f * unit, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hub->isGrounded = c.grounded;
    hub->isStunned = c.stunned;
    stats->slow = c.slow;
    stats->movementSpeed = c.speed;
    move->slowAmount = c.slowAmount;
    vel->velocity = {};
    move->Move(c.dir);
    EXPECT_NEAR(vel->velocity.x, c.expected.x, 1e-6f);
    EXPECT_NEAR(vel->velocity.y, c.expected.y, 1e-6f);
    EXPECT_EQ(move->multiplier, c.grounded ? 1.f : 0.3f);
  }
}

// Jump state as a test sets it up: on the ground with a jump in hand, long after the last jump.
struct JumpSetup {
  float sinceJump = 1, sinceWallGrab = 1e9f, sinceGrounded = 0;
  int currentJumps = 1;
  bool grounded = true;
};

class F1JumpTest : public F1MotionTest {
 protected:
  void Prepare(const JumpSetup& s) {
    hub->sinceJump = s.sinceJump;
    hub->sinceWallGrab = s.sinceWallGrab;
    hub->sinceGrounded = s.sinceGrounded;
    hub->currentJumps = s.currentJumps;
    hub->isGrounded = s.grounded;
    hub->jumps = 2;
    vel->velocity = {};
    jumped = 0;
  }
  void SetUp() override {
    F1MotionTest::SetUp();
    jump->JumpAction.Add([this] { ++jumped; });
  }
  int jumped = 0;
};

TEST_F(F1JumpTest, TimingWindowsDecideWhetherAJumpIsTaken) {
  struct Case {
    const char* name;
    JumpSetup setup;
    bool force, taken;
  };
  const Case cases[] = {
      {"plain ground jump", {}, false, true},
      {"0.09 s after the last jump", {.sinceJump = 0.09f}, false, false},
      {"0.1 s after the last jump", {.sinceJump = 0.1f}, false, true},
      {"no jumps left", {.currentJumps = 0, .grounded = false}, false, false},
      {"no jumps left, wall 0.04 s ago", {.sinceWallGrab = 0.04f, .currentJumps = 0, .grounded = false}, false, true},
      {"no jumps left, wall 0.06 s ago", {.sinceWallGrab = 0.06f, .currentJumps = 0, .grounded = false}, false, false},
      {"forced through both checks", {.sinceJump = 0, .currentJumps = 0}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(c.setup);
    jump->Jump(c.force, 1);
    EXPECT_EQ(jumped, c.taken ? 1 : 0);
    EXPECT_EQ(vel->velocity.y > 0, c.taken);
    if (c.taken) {
      EXPECT_EQ(hub->sinceJump, 0);
      EXPECT_EQ(hub->sinceGrounded, 0);
      EXPECT_FALSE(hub->isGrounded);
      EXPECT_FALSE(hub->isWallGrab);
    }
  }
}

TEST_F(F1JumpTest, WallJumpPushesOffTheWallRefillsAndGetsNoSideBoost) {
  jump->sideForce = 10;
  Prepare({.sinceWallGrab = 0.04f, .currentJumps = 0, .grounded = false});
  hub->wallNormal = {-1, 0};
  hub->wallPos = {3, 1, 0};
  vel->velocity = {6, -4};  // running into the wall while sliding down it
  jump->Jump(false, 1);
  // (0, 0.8) + normal × 0.4, times 0.01 × upForce; the downward speed went first, x is kept.
  EXPECT_NEAR(vel->velocity.x, 6 - 4, 1e-4f);
  EXPECT_NEAR(vel->velocity.y, 8, 1e-4f);
  EXPECT_EQ(hub->currentJumps, hub->jumps - 1);

  // Grounded, the same fresh wall contact is no wall jump.
  Prepare({.sinceWallGrab = 0.04f});
  hub->wallNormal = {-1, 0};
  jump->Jump(false, 1);
  EXPECT_NEAR(vel->velocity.x, 0, 1e-6f);
  EXPECT_NEAR(vel->velocity.y, 10, 1e-4f);
  EXPECT_EQ(hub->currentJumps, 0);
}

TEST_F(F1JumpTest, GroundJumpZeroesTheFallAndBoostsAlongTheRun) {
  jump->sideForce = 10;
  struct Case {
    eng::Vec2 before, after;
  };
  const Case cases[] = {
      {{5, 0}, {5 * 1.1f, 10}},     // the boost follows the horizontal speed
      {{-5, -7}, {-5 * 1.1f, 10}},  // a fall is cancelled before the push
      {{0, 3}, {0, 13}},            // rising speed is kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.before.x << ", " << c.before.y);
    Prepare({});
    vel->velocity = c.before;
    jump->Jump(false, 1);
    EXPECT_NEAR(vel->velocity.x, c.after.x, 1e-4f);
    EXPECT_NEAR(vel->velocity.y, c.after.y, 1e-4f);
  }
  // Card jump strength and slow scale the push; the multiplier of a weak forced jump too.
  Prepare({});
  stats->jump = 2;
  stats->slow = 0.5f;
  jump->Jump(true, 0.25f);
  EXPECT_NEAR(vel->velocity.y, 10 * 2 * 0.5f * 0.25f, 1e-4f);
}

TEST_F(F1JumpTest, SpaceJumpsUnlessControlledElsewhere) {
  eng::Input::Reset();
  Prepare({});
  eng::Input::BeginFrame();
  eng::Input::InjectKey("Space", true);
  world.RunFrame(1.f / 60, now += 1.f / 60);
  EXPECT_EQ(jumped, 1);
  eng::Input::InjectKey("Space", false);

  eng::Input::BeginFrame();
  Prepare({});
  move->controlledElseWhere = true;
  eng::Input::InjectKey("Space", true);
  world.RunFrame(1.f / 60, now += 1.f / 60);
  EXPECT_EQ(jumped, 0);
  eng::Input::InjectKey("Space", false);
  eng::Input::Reset();
}

}  // namespace
}  // namespace game
