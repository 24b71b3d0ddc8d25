// The body circle against walls: push-out of the inner circle only, the velocity spring and
// friction, which contacts become wall grabs, wall bounces of a thrown fighter (including one
// that would pass through a thin wall in a single step), a body one step carried inside a piece,
// and the arena bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "F1Arena.h"
#include "common/ArenaView.h"
#include "fighter/Block.h"
#include "fighter/HealthHandler.h"
#include "fighter/OutOfBoundsHandler.h"
#include "fighter/PlayerCollision.h"
#include "fighter/PlayerMovement.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Physics2D.h"

namespace game::testing {
namespace {

class F1CollisionTest : public F1Arena {
 protected:
  // A fighter in mid-air that is not playing: no integration, run force or ageing, so only the
  // body collision acts on it.
  Player& Idle(eng::Vec2 at) {
    Player& p = Spawn(at);
    p.isPlaying = false;
    p.isGrounded = p.wasGroundedLastFrame = false;
    return p;
  }
  void Step() {
    eng::Input::BeginFrame();
    realNow += 0.02;
    world->RunFrame(0.02f, realNow);
  }
  static eng::Vec2 Pos(const BaseCharacter& p) { return p.GetTransform().Position().xy(); }
  PlayerCollision& Collision(Player& p) { return *p.GetObject().Get<PlayerCollision>(); }
};

TEST_F(F1CollisionTest, OnlyTheInnerCircleIsPushedOutButTheWholeOverlapSprings) {
  const float r = 0.45f;  // half the body height at scale 1
  struct Case {
    float gap;  // from the fighter's centre to the wall face
    float moved;
  };
  for (const Case c : {Case{0.4f, 0}, Case{0.2f, 0.75f * r - 0.2f}, Case{0.5f, 0}}) {
    SCOPED_TRACE(c.gap);
    eng::BoxCollider2D& wall = Box("Wall", {5 + c.gap + 0.5f, 5}, {1, 4});
    Player& p = Idle({5, 5});
    ASSERT_NEAR(Collision(p).Radius(), r, 1e-5f);
    Step();
    const float g = std::max(0.f, r - c.gap);
    EXPECT_NEAR(Pos(p).x, 5 - c.moved, 1e-4f);
    // Spring out, then friction, both on the game clock's scale.
    const float vx = -g * 10 * 0.85f;
    EXPECT_NEAR(p.Velocity().x, vx - vx * g * 0.85f, 1e-4f);
    world->Destroy(wall.GetObject());
    world->Destroy(p.GetObject());
  }
}

TEST_F(F1CollisionTest, OnlySteepSurfacesPushedIntoBecomeWallGrabs) {
  struct Case {
    const char* name;
    float normalY;  // of the wall face, seen from the fighter
    float moveX;
    bool grab;
  };
  constexpr int kSlideLayer = 5;  // a layer the body is pushed out of but never clings to
  const Case cases[] = {
      {"pushing into a straight wall", 0, 1, true}, {"barely pushing", 0, 0.11f, true},
      {"standing still", 0, 0.1f, false},           {"moving away", 0, -1, false},
      {"overhang of |y| 0.44", -0.44f, 1, true},    {"overhang of |y| 0.46", -0.46f, 1, false},
      {"pushing into a slide wall", 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool slide = std::string(c.name).find("slide") != std::string::npos;
    // The face passes 0.4 to the right of the fighter, facing back at it.
    const float tilt = std::asin(c.normalY);
    const eng::Vec2 n{-std::cos(tilt), c.normalY};
    const eng::Vec2 face = eng::Vec2{5, 5} - n * 0.4f;
    eng::BoxCollider2D& wall = Box("Wall", face - n * 0.5f, {1, 4}, slide ? kSlideLayer : kGroundLayer);
    wall.GetTransform().SetEulerAngles({0, 0, -tilt * eng::kRad2Deg});
    Player& p = Idle({5, 5});
    Collision(p).slideMask = eng::LayerBit(kSlideLayer);
    p.sinceJump = 1;
    p.movement->moveDirection = {c.moveX, 0, 0};
    Step();
    EXPECT_EQ(p.isWallGrab, c.grab);
    if (slide) {
      EXPECT_LT(p.Velocity().x, 0.f) << "sprung out all the same";
    }
    if (c.grab) {
      EXPECT_NEAR(p.wallNormal.x, n.x, 1e-3f);
      EXPECT_NEAR(p.wallNormal.y, n.y, 1e-3f);
    }
    world->Destroy(wall.GetObject());
    world->Destroy(p.GetObject());
  }
}

TEST_F(F1CollisionTest, BouncesOnlyAboveTheThresholdAndOnlyAfterAQuarterSecond) {
  Player& p = Idle({0, 5});
  PlayerCollision& col = Collision(p);
  struct Case {
    const char* name;
    eng::Vec2 velocity;
    bool bounces;
  };
  const Case cases[] = {
      {"at the threshold", {-0.8f, 0.6f}, false},
      {"moving away", {5, 1}, false},
      {"into the wall", {-5, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p.playerVel->velocity = c.velocity;
    col.DoBounce({-0.45f, 5}, {1, 0});
    EXPECT_EQ(col.isBounce, c.bounces);
  }
  col.DoBounce({-0.45f, 5}, {0, 1});  // a second bounce while one runs is ignored
  Run(0.2f);
  EXPECT_TRUE(col.isBounce);
  EXPECT_EQ(p.playerVel->velocity, (eng::Vec2{-5, 1}));  // still flying into the wall
  Run(0.1f);
  EXPECT_FALSE(col.isBounce);
  EXPECT_EQ(p.playerVel->velocity, (eng::Vec2{5, 1}));  // reflected about the wall
}

TEST_F(F1CollisionTest, AThrownFighterBouncesOffAWallEvenIfOneStepWouldCrossIt) {
  struct Case {
    const char* name;
    float speed, wallWidth;
  };
  for (const Case c : {Case{"walls it overlaps", 12, 1}, Case{"a wall thinner than one step", 150, 0.1f}}) {
    SCOPED_TRACE(c.name);
    eng::BoxCollider2D& wall = Box("Wall", {2 + c.wallWidth / 2, 5}, {c.wallWidth, 6});
    Player& p = Spawn({0, 5});
    p.healthHandler->flyingFor = 5;
    p.playerVel->velocity = {c.speed, 0};
    PlayerCollision& col = Collision(p);
    ASSERT_TRUE(RunUntil(0.5f, [&] { return col.isBounce; }));
    EXPECT_GT(p.playerVel->velocity.x, 0);  // it keeps going for now
    ASSERT_TRUE(RunUntil(0.5f, [&] { return !col.isBounce; }));
    EXPECT_LT(p.playerVel->velocity.x, -0.5f * c.speed);
    world->Destroy(wall.GetObject());
    world->Destroy(p.GetObject());
  }
}

TEST_F(F1CollisionTest, AStepThatWouldLeaveTheBodyInsideAPieceStopsAtItsFace) {
  // The fighter starts clear of everything at x = 0; what stands in its way has its face at x = 1.
  struct Case {
    const char* name;
    float speed, width;
    bool trigger, fighter;  // the obstacle is a zone, or another fighter's body
    bool behind;            // a block behind the obstacle, from its back to x = 5
    bool stops;
  };
  const Case cases[] = {
      {"a tower it would end inside", 60, 4, false, false, false, true},
      {"a wall thinner than one step, passed as before", 150, 0.1f, false, false, false, false},
      {"through a thin face into the block behind it", 150, 0.1f, false, false, true, true},
      {"a zone", 150, 0.1f, true, false, false, false},
      {"another fighter", 150, 0, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Object* obstacle = nullptr;
    if (c.fighter) {
      obstacle = &Idle({1.45f, 5}).GetObject();
    } else {
      eng::BoxCollider2D& box = Box("Obstacle", {1 + c.width / 2, 5}, {c.width, 6});
      box.SetIsTrigger(c.trigger);
      obstacle = &box.GetObject();
    }
    eng::Object* block = nullptr;
    if (c.behind) {
      const float back = 1 + c.width;
      block = &Box("Behind", {(back + 5) / 2, 5}, {5 - back, 6}).GetObject();
    }
    Player& p = Spawn({0, 5});
    p.playerVel->velocity = {c.speed, 0};
    for (int i = 0; i < 3; ++i) Step();
    if (c.stops) {
      EXPECT_LT(Pos(p).x, 1 - 0.3f) << "the body's centre stays out of the piece";
      EXPECT_LE(p.playerVel->velocity.x, 0.f) << "and no longer goes into it";
    } else {
      EXPECT_GT(Pos(p).x, 2.f);
    }
    world->Destroy(*obstacle);
    if (block) world->Destroy(*block);
    world->Destroy(p.GetObject());
    Step();
  }
}

class F1BoundsTest : public F1CollisionTest {
 protected:
  void SetUp() override {
    F1CollisionTest::SetUp();
    world->CreateObject("View").Add<ArenaView>()->halfSize = {10, 6};  // the visible arena: x in ±10, y in ±6
  }
  // A fighter held in place (kinematic) so each frame's throw-back can be read before the next
  // step zeroes it.
  Player& Held(eng::Vec2 at) {
    Player& p = Spawn(at);
    p.playerVel->isKinematic = true;
    bounds = world->FindObjectsOfType<OutOfBoundsHandler>().back();
    return p;
  }
  OutOfBoundsHandler* bounds = nullptr;
};

TEST_F(F1BoundsTest, OutsideTheArenaTheFighterIsThrownBackAtMostEveryTenthOfASecond) {
  struct Case {
    const char* name;
    eng::Vec2 at, push;
  };
  const Case cases[] = {
      {"beyond the left edge", {-10.5f, 0}, {1, 0}},
      {"exactly on the right edge", {10, 2}, {-1, 0}},
      {"below the floor", {3, -7}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player& p = Held(c.at);
    int throws = 0, frames = 0, firstThrow = -1, secondThrow = -1;
    for (; frames < 20; ++frames) {
      Frame();
      ASSERT_FALSE(bounds->almostOutOfBounds);
      if (p.playerVel->velocity.SqrLength() > 1) {
        ++throws;
        (firstThrow < 0 ? firstThrow : secondThrow) = frames;
        EXPECT_NEAR(eng::Vec2::Dot(p.playerVel->velocity.Normalized(), c.push), 1, 1e-3f);
        EXPECT_NEAR(p.playerVel->velocity.Length(), 50, 0.05f);  // 50 × mass as an impulse
        if (throws == 2) break;
      }
      // Frames without a physics step would otherwise show the same throw again.
      p.playerVel->velocity = {};
    }
    EXPECT_TRUE(bounds->outOfBounds);
    ASSERT_EQ(throws, 2);
    // 0.1 s of game time (0.85 of engine time) between throws, and before the first.
    EXPECT_GE(firstThrow, 7);
    EXPECT_GE(secondThrow - firstThrow, 7);
    // Air time restarts with each throw; an upward one is a knock-up that makes it negative.
    EXPECT_EQ(p.sinceGrounded, c.push.y > 0 ? -0.5f : 0.f);
    world->Destroy(p.GetObject());
    Frame();
  }
}

TEST_F(F1BoundsTest, ABlockingFighterIsPutBackOnTheEdgeBeforeTheThrow) {
  Player& p = Held({-11, 2});
  p.block->sinceBlock = 0;
  ASSERT_TRUE(RunUntil(0.3f, [&] { return p.playerVel->velocity.SqrLength() > 1; }));
  EXPECT_NEAR(p.GetTransform().Position().x, -10, 1e-4f);
  EXPECT_NEAR(p.GetTransform().Position().y, 2, 1e-4f);
  EXPECT_NEAR(p.playerVel->velocity.x, 100, 1e-3f);  // zeroed, then the shield's stronger throw
  EXPECT_NEAR(p.playerVel->velocity.y, 0, 1e-3f);
}

// A fighter knocked through the floor comes back up through it; put back against the underside
// it meets from below, it stayed under the arena for good.
TEST_F(F1BoundsTest, AFighterThrownBackFromUnderTheScreenComesUpThroughTheFloor) {
  Box("Floor", {3, -5}, {6, 2});  // its underside at y = -6, the screen's bottom edge
  Player& p = Spawn({3, -7});
  p.playerVel->velocity = {0, 60};
  ASSERT_TRUE(RunUntil(1, [&] { return Pos(p).y > -4 + 0.3f; })) << "still under the floor at y " << Pos(p).y;
}

TEST_F(F1BoundsTest, TheWarningMarginSnapsOnlyTheNearCoordinateToTheEdge) {
  Player& p = Held({-9, 1.5f});  // 5 % of the width from the left edge
  Frame();
  EXPECT_TRUE(bounds->almostOutOfBounds);
  EXPECT_FALSE(bounds->outOfBounds);
  EXPECT_NEAR(bounds->GetTransform().Position().x, -10, 1e-4f);
  EXPECT_NEAR(bounds->GetTransform().Position().y, 1.5f, 1e-4f);
  EXPECT_EQ(p.playerVel->velocity, (eng::Vec2{}));  // a warning pushes nothing
  // Its up points from the fighter toward the edge it is near.
  EXPECT_NEAR(bounds->GetTransform().Up().x, -1, 1e-4f);

  p.GetTransform().SetPosition({0, 0, 0});
  Frame();
  EXPECT_FALSE(bounds->almostOutOfBounds);
  EXPECT_FALSE(bounds->outOfBounds);
}

TEST_F(F1BoundsTest, TheWatcherLivesApartAndGoesWithItsFighter) {
  Player& p = Held({0, 0});
  Frame();
  EXPECT_EQ(bounds->GetTransform().Parent(), nullptr);
  eng::Ref<OutOfBoundsHandler> watcher = bounds;
  world->Destroy(p.GetObject());
  EXPECT_TRUE(watcher);
  Frame();
  EXPECT_FALSE(watcher);
}

}  // namespace
}  // namespace game::testing
