// The authored fighter in a small headless arena: falling onto the leg spring, running and
// jumping from the keyboard, clinging to a wall and jumping off it, riding a moving platform,
// feet that look past the fighter's own parts, and ground too steep to stand on.
#include <gtest/gtest.h>

#include <cmath>

#include "F1Arena.h"
#include "ai/PlayerAI.h"
#include "fighter/CollisionChecker.h"
#include "fighter/LegRaycasters.h"
#include "fighter/PlayerMovement.h"
#include "fighter/PlayerWobblePosition.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Contact.h"
#include "platform/physics/RigidBody2D.h"

namespace game::testing {
namespace {

class F1ArenaTest : public F1Arena {
 protected:
  // A fighter standing still on the floor.
  Player& Settled(eng::Vec2 at = {0, 1}) {
    Floor();
    Player& p = Spawn(at);
    Run(1.5f);
    EXPECT_TRUE(p.isGrounded);
    return p;
  }
  static float Y(const BaseCharacter& p) { return p.GetTransform().Position().y; }
  static float X(const BaseCharacter& p) { return p.GetTransform().Position().x; }
};

TEST_F(F1ArenaTest, FallsOntoTheLegSpringAndRestsAboveTheFloor) {
  Floor();
  Player& p = Spawn({0, 4});
  Run(0.3f);
  EXPECT_FALSE(p.isGrounded);
  EXPECT_GT(p.sinceGrounded, 0.15f);
  Run(1.7f);
  EXPECT_TRUE(p.isGrounded);
  EXPECT_EQ(p.sinceGrounded, 0);
  EXPECT_EQ(p.currentJumps, p.jumps);
  EXPECT_NEAR(p.groundPos.y, 0, 1e-3f);
  // Held up by the feet, with the body circle clear of the floor.
  EXPECT_GT(Y(p), 0.8f);
  EXPECT_LT(Y(p), 1.1f);
  const float y = Y(p);
  Run(0.5f);
  EXPECT_NEAR(Y(p), y, 0.01f);  // at rest, not bobbing
}

TEST_F(F1ArenaTest, SpaceJumpsClearOfTheFloorAndTheFighterLandsAgain) {
  Player& p = Settled();
  const float rest = Y(p);
  Tap("Space");
  EXPECT_GT(p.Velocity().y, 10);
  EXPECT_EQ(p.currentJumps, p.jumps - 1);
  float peak = rest;
  RunUntil(1.5f, [&] {
    peak = std::max(peak, Y(p));
    return p.Velocity().y < 0;
  });
  EXPECT_GT(peak - rest, 1.5f);
  EXPECT_TRUE(RunUntil(2, [&] { return p.isGrounded; }));
  Run(1.5f);
  EXPECT_NEAR(Y(p), rest, 0.05f);
}

TEST_F(F1ArenaTest, KeyboardRunsOnTheGroundAndStopsWhenReleased) {
  Player& p = Settled();
  const float x0 = X(p);
  eng::Input::InjectKey("D", true);
  Run(1);
  EXPECT_GT(p.Velocity().x, 4);
  EXPECT_GT(X(p) - x0, 2);
  EXPECT_TRUE(p.isGrounded);
  eng::Input::InjectKey("D", false);
  eng::Input::InjectKey("Left", true);
  Run(1);
  EXPECT_LT(p.Velocity().x, -4);  // the arrow keys steer too
  eng::Input::InjectKey("Left", false);
  Run(1.5f);
  EXPECT_LT(std::fabs(p.Velocity().x), 0.5f);
}

TEST_F(F1ArenaTest, ClingsToAWallItPushesIntoAndJumpsOffIt) {
  Box("Wall", {3.5f, 5}, {1, 10});  // its face is at x = 3
  Player& p = Settled({1.5f, 1});
  eng::Input::InjectKey("D", true);
  Run(0.6f);
  EXPECT_FALSE(p.isWallGrab);  // running into it on the ground is no grab
  Tap("Space");
  eng::Input::InjectKey("D", true);
  ASSERT_TRUE(RunUntil(1, [&] { return p.isWallGrab; }));
  EXPECT_LT(p.wallDistance, 0.7f);
  EXPECT_NEAR(p.wallNormal.x, -1, 1e-3f);
  EXPECT_EQ(p.currentJumps, p.jumps);
  // Clinging close, the air time grows at a fifth of its rate.
  const float before = p.sinceGrounded;
  Run(0.2f);
  ASSERT_TRUE(p.isWallGrab);
  EXPECT_LT(p.sinceGrounded - before, 0.2f * 0.85f * 0.3f);

  eng::Input::InjectKey("D", false);
  Tap("Space");
  EXPECT_LT(p.Velocity().x, -3);  // pushed off, away from the wall
  EXPECT_GT(p.Velocity().y, 5);
}

TEST_F(F1ArenaTest, RidesAMovingPlatformItStandsOn) {
  eng::BoxCollider2D& deck = Box("Platform", {0, -0.5f}, {4, 1});
  auto* rig = deck.GetObject().Add<eng::RigidBody2D>(eng::BodyType2D::Kinematic);
  Player& p = Spawn({0, 1});
  Run(1.2f);
  ASSERT_TRUE(p.isGrounded);
  EXPECT_TRUE(p.standOnRig.Is(rig));
  rig->SetVelocity({1.5f, 0});
  Run(1);
  const float carried = X(p) - rig->Position().x;
  EXPECT_NEAR(carried, 0, 0.1f);
  EXPECT_GT(X(p), 1.2f);
  EXPECT_TRUE(p.isGrounded);
}

TEST_F(F1ArenaTest, FeetLookPastTheFightersOwnPartsToTheFloor) {
  Floor();
  Player& p = Spawn({0, 1.5f});
  p.GetObject().GetInChildren<LegRaycasters>()->mask = eng::kAllLayers;
  // A solid part of the fighter itself hangs right under the feet' ray origins.
  eng::Object& part = world->CreateObject("Shield", &p.GetTransform());
  part.GetTransform().SetLocalPosition({0, -0.7f, 0});
  part.Add<eng::BoxCollider2D>(eng::Vec2{0.6f, 0.1f});
  Run(2);
  EXPECT_TRUE(p.isGrounded);
  EXPECT_NEAR(p.groundPos.y, 0, 1e-3f);
  EXPECT_LT(Y(p), 1.2f);
}

TEST_F(F1ArenaTest, GroundSteeperThanSeventyDegreesIsNeverStoodOn) {
  struct Case {
    float slopeDegrees;
    bool ground;
  };
  for (const Case c : {Case{60, true}, Case{75, false}}) {
    SCOPED_TRACE(c.slopeDegrees);
    // A short slab whose top face passes right under the front foot, clear of the body.
    const float a = c.slopeDegrees * eng::kDeg2Rad;
    eng::BoxCollider2D& slope = Box("Slope", {0.15f + 0.5f * std::sin(a), 0.7f - 0.5f * std::cos(a)}, {0.5f, 1});
    slope.GetTransform().SetEulerAngles({0, 0, c.slopeDegrees});
    Player& p = Spawn({0, 1.5f});
    // Not playing: nothing moves or ages, so only the reports can change the ground state.
    p.isPlaying = false;
    p.isGrounded = false;
    p.sinceJump = 1;
    Run(0.2f);
    EXPECT_EQ(p.isGrounded, c.ground);

    // The engine's contacts follow the same rule.
    p.isGrounded = false;
    auto* checker = p.GetObject().Get<CollisionChecker>();
    eng::Contact contact;
    contact.collider = p.mainCol;
    contact.otherObject = &slope.GetObject();
    contact.point = {0, 0};
    contact.normal = {-std::sin(a), std::cos(a)};
    checker->OnCollisionStay(contact);
    EXPECT_EQ(p.isGrounded, c.ground);
    world->Destroy(slope.GetObject());
    world->Destroy(p.GetObject());
  }
}

TEST_F(F1ArenaTest, SetAITurnsTheSameTemplateIntoAComputerFighter) {
  Floor();
  Player& human = Spawn({-2, 1}, 0);
  Player& ai = Spawn({2, 1}, 1, true);
  EXPECT_FALSE(human.AI);
  EXPECT_FALSE(human.GetObject().Get<PlayerAI>()->Enabled());
  EXPECT_TRUE(ai.AI);
  EXPECT_FALSE(ai.IsMine());
  auto* brain = ai.GetObject().Get<PlayerAI>();
  EXPECT_TRUE(brain->Enabled());
  EXPECT_FALSE(brain->enableMovement);
  EXPECT_TRUE(ai.movement->controlledElseWhere);
  Run(1.2f);
  const float x = X(ai);
  eng::Input::InjectKey("A", true);
  Run(0.5f);
  EXPECT_NEAR(X(ai), x, 0.05f);  // the keyboard reaches only the human
  EXPECT_LT(human.Velocity().x, -2);
  // The human aims at its nearest opponent.
  EXPECT_TRUE(human.movement->target.Is(&ai.GetObject()));
}

TEST_F(F1ArenaTest, TheBodyNodeLagsBehindAJumpAndCatchesUp) {
  Player& p = Settled();
  auto* wobble = p.GetObject().GetInChildren<PlayerWobblePosition>();
  ASSERT_NE(wobble, nullptr);
  p.GetTransform().SetPosition({1, Y(p), 0});
  p.playerVel->isKinematic = true;  // hold the fighter where it was put
  Frame();
  const float lag = X(p) - wobble->GetTransform().Position().x;
  EXPECT_GT(lag, 0.05f);
  Run(0.5f);
  EXPECT_NEAR(wobble->GetTransform().Position().x, X(p), 0.01f);
}

}  // namespace
}  // namespace game::testing
