// Ray, circle and overlap queries: order, layer masks, sensors, bad input, rays starting
// inside, and colliders moved (or scaled) by their transforms being seen without a step.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/RigidBody2D.h"

namespace {
using namespace eng;

// NaN compares false with everything, so a check such as distance <= 0 lets it through; bad-input
// tests need it as a case of its own.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The queries are static and take no world, so they answer from the Physics2D built here. No test
// in this fixture runs a frame: results must reflect transforms, layers and enabled states as they
// stand when the query is made.
class PhysicsQueryTest : public ::testing::Test {
 protected:
  Object& Place(const std::string& name, Vec2 at, int layer = 0) {
    Object& o = world.CreateObject(name);
    o.layer = layer;
    o.GetTransform().SetPosition({at.x, at.y, 0});
    return o;
  }
  // The size is the full width and height, so a unit box at x = 3 has its left face at 2.5. The
  // distances expected below rest on this.
  BoxCollider2D& Box(const std::string& name, Vec2 at, Vec2 size = {1, 1}, int layer = 0) {
    return *Place(name, at, layer).Add<BoxCollider2D>(size);
  }
  // Keeps the order and any repeats of the hits, so one comparison with a list checks order, count
  // and duplicates together.
  static std::vector<std::string> Names(const PooledVector<RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.object->name);
    return out;
  }
  static std::vector<std::string> Names(const PooledVector<Collider2D*>& cols) {
    std::vector<std::string> out;
    for (const auto* c : cols) out.push_back(c->GetObject().name);
    return out;
  }

  // Must stay above physics, which is built from a reference to it; members are destroyed in
  // reverse, so the world also outlives physics.
  World world;
  Physics2D physics{world};
};

TEST_F(PhysicsQueryTest, RaycastAllIsInDistanceOrderWithOneHitPerCollider) {
  // Created before the nearer box, so results left in creation order would fail the test.
  Box("far", {9, 0});
  Box("near", {3, 0});
  // Three shapes in one collider: reported once, at its nearest shape.
  Place("capsule", {6, 0}).Add<CapsuleCollider2D>(Vec2{2, 1}, CapsuleDirection2D::Horizontal);

  // The direction has length 2 on purpose: distances are still in world units, not multiples of
  // the vector. The faces lie at 3 - 0.5 = 2.5, 6 - 1 = 5 and 9 - 0.5 = 8.5.
  auto hits = Physics2D::RaycastAll({0, 0}, {2, 0}, 20);
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"near", "capsule", "far"}));
  EXPECT_NEAR(hits[0].distance, 2.5f, 1e-4f);
  EXPECT_NEAR(hits[1].distance, 5.f, 1e-4f);
  EXPECT_NEAR(hits[2].distance, 8.5f, 1e-4f);
  // The fraction is measured against the requested length of 20, giving 0.125.
  EXPECT_NEAR(hits[0].fraction, 2.5f / 20, 1e-5f);
  EXPECT_NEAR(hits[0].point.x, 2.5f, 1e-4f);
  EXPECT_NEAR(hits[0].normal.x, -1.f, 1e-4f);
  EXPECT_EQ(hits[0].transform, &hits[0].object->GetTransform());
  EXPECT_EQ(hits[0].rigidbody, nullptr);

  auto first = Physics2D::Raycast({0, 0}, {1, 0}, 20);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->object->name, "near");
  // Too short to reach anything.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.4f));
}

TEST_F(PhysicsQueryTest, LayerMasksChooseWhatIsHitAndTheDefaultSkipsTheIgnoreLayer) {
  // The boxes stand along x in creation order, so the same expected list serves the sorted casts
  // and the overlap query.
  Box("plain", {2, 0}, {1, 1}, 0);
  Box("ignored", {4, 0}, {1, 1}, kIgnoreQueriesLayer);
  Box("layer5", {6, 0}, {1, 1}, 5);
  auto& trigger = Box("trigger", {8, 0}, {1, 1}, 0);
  trigger.SetIsTrigger(true);

  struct Case {
    uint32_t mask;
    std::vector<std::string> hit;
  };
  // Triggers count as hits under any mask holding their layer. The ignore layer is left out only
  // by the default mask; naming its bit or asking for all layers brings it back, and an empty mask
  // matches nothing.
  const Case cases[] = {
      {kDefaultMask, {"plain", "layer5", "trigger"}},
      {kAllLayers, {"plain", "ignored", "layer5", "trigger"}},
      {LayerBit(5), {"layer5"}},
      {LayerBit(kIgnoreQueriesLayer) | LayerBit(5), {"ignored", "layer5"}},
      {0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 20, c.mask)), c.hit);
    EXPECT_EQ(Names(Physics2D::CircleCastAll({0, 0}, 0.2f, {1, 0}, 20, c.mask)), c.hit);
    // Centre 5 and width 8 cover x from 1 to 9, enough to reach all four boxes, so only the mask
    // decides the result.
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({5, 0}, {8, 2}, 0, c.mask)), c.hit);
  }
  // A layer change on the object counts at the next query.
  world.FindByName("plain")->layer = 5;
  // The layer is a plain field written without telling physics, so the query itself has to notice
  // the new value.
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 20, LayerBit(5))),
            (std::vector<std::string>{"plain", "layer5"}));
}

TEST_F(PhysicsQueryTest, DegenerateCastsReturnNothing) {
  Box("wall", {3, 0});
  struct Case {
    const char* what;
    Vec2 origin, direction;
    float distance;
  };
  // The wall's face at x = 2.5 is within reach of a good ray along +x with length 10. A zero
  // direction cannot be normalised, and one NaN component is enough to spoil a whole vector.
  const Case cases[] = {
      {"zero direction", {0, 0}, {0, 0}, 10},    {"zero distance", {0, 0}, {1, 0}, 0},
      {"negative distance", {0, 0}, {1, 0}, -5}, {"NaN distance", {0, 0}, {1, 0}, kNaN},
      {"NaN origin", {kNaN, 0}, {1, 0}, 10},     {"NaN direction", {0, 0}, {kNaN, 1}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(Physics2D::Raycast(c.origin, c.direction, c.distance));
    EXPECT_TRUE(Physics2D::RaycastAll(c.origin, c.direction, c.distance).empty());
    EXPECT_TRUE(Physics2D::CircleCastAll(c.origin, 0.5f, c.direction, c.distance).empty());
  }
  // Only the radius is bad here; the same cast with a valid radius would meet the wall.
  EXPECT_TRUE(Physics2D::CircleCastAll({0, 0}, kNaN, {1, 0}, 10).empty());
  // An unbounded ray is fine.
  EXPECT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, std::numeric_limits<float>::infinity()));
}

TEST_F(PhysicsQueryTest, ARayStartingInsideAColliderSkipsItButHitsTheNextOne) {
  Object& start = Place("start", {0, 0});
  Box("next", {5, 0});
  using Make = void (*)(Object&);
  struct Case {
    const char* shape;
    // A plain function pointer is enough because the lambdas below capture nothing.
    Make make;
  };
  const Case cases[] = {
      {"box",
       [](Object& o) {
         o.Add<BoxCollider2D>(Vec2{2, 2});
       }},
      {"circle", [](Object& o) { o.Add<CircleCollider2D>(1.f); }},
      {"rounded box",
       [](Object& o) {
         // The radius is added outside the box: 0.5 + 0.5 reaches x = 1, the same extent as the 2
         // x 2 box above.
         o.Add<BoxCollider2D>(Vec2{1, 1})->SetEdgeRadius(0.5f);
       }},
      {"capsule",
       [](Object& o) {
         o.Add<CapsuleCollider2D>(Vec2{1, 2});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    c.make(start);
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, 10)), std::vector<std::string>{"next"});
    // Only the ray's start point matters: from outside, the same collider is hit.
    EXPECT_EQ(Names(Physics2D::RaycastAll({-3, 0}, {1, 0}, 10)), (std::vector<std::string>{"start", "next"}));
    // Removes the collider but keeps the object for the next case. A leftover collider would add a
    // second "start" to the hits from outside.
    world.Destroy(*start.Get<Collider2D>());
  }
}

TEST_F(PhysicsQueryTest, RoundedBoxesAreHitOnTheirRoundedOutline) {
  Box("rounded", {0, 0}, {1, 1}).SetEdgeRadius(0.5f);
  auto mid = Physics2D::Raycast({-5, 0}, {1, 0}, 10);
  ASSERT_TRUE(mid);
  EXPECT_NEAR(mid->point.x, -1.f, 1e-2f);
  // At y = 0.9 the ray meets the corner's arc (centre (-0.5, 0.5), radius 0.5) at x = -0.8.
  auto corner = Physics2D::Raycast({-5, 0.9f}, {1, 0}, 10);
  ASSERT_TRUE(corner);
  EXPECT_NEAR(corner->point.x, -0.8f, 1e-2f);
  // The normal points from the arc's centre to the hit: (-0.3, 0.4) / 0.5 = (-0.6, 0.8). A square
  // corner would give (-1, 0) instead.
  EXPECT_LT(corner->normal.x, -0.5f);
  EXPECT_GT(corner->normal.y, 0.5f);
  // The rounded outline tops out at y = 0.5 + 0.5 = 1, so this ray passes just above it.
  EXPECT_FALSE(Physics2D::Raycast({-5, 1.05f}, {1, 0}, 10));
}

TEST_F(PhysicsQueryTest, MovedCollidersAreSeenByTheNextQueryWithoutAStep) {
  // One collider without a body and one on a kinematic body, since both kinds must follow their
  // transforms.
  BoxCollider2D& prop = Box("prop", {0, 0});
  Object& mover = Place("mover", {0, 5});
  mover.Add<RigidBody2D>(BodyType2D::Kinematic);
  mover.Add<CircleCollider2D>(0.5f);

  prop.GetTransform().SetPosition({10, 0, 0});
  mover.GetTransform().SetPosition({10, 5, 0});
  EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({10, 0})), std::vector<std::string>{"prop"});
  EXPECT_EQ(Names(Physics2D::RaycastAll({10, -5}, {0, 1}, 20)), (std::vector<std::string>{"prop", "mover"}));

  // Scale reaches the shapes too, through the parent.
  Object& parent = Place("parent", {0, 0});
  parent.GetTransform().SetLocalScale({3, 1, 1});
  // The width of 3 expected below relies on the local scale staying 1 here, rather than being
  // adjusted to preserve the old world size.
  prop.GetTransform().SetParent(&parent.GetTransform(), false);
  prop.GetTransform().SetLocalPosition({0, 0, 0});
  auto hit = Physics2D::Raycast({-5, 0}, {1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.x, -1.5f, 1e-4f);
  EXPECT_NEAR(prop.Bounds().Size().x, 3.f, 0.05f);
}

TEST_F(PhysicsQueryTest, CircleCastReportsStartingOverlapsAtZeroThenSweptHitsInOrder) {
  Box("wall", {5, 0});                                       // left face at x = 4.5
  Box("touching", {0, 0.5f}, {2, 0.2f});                     // already within the radius at the start
  Place("post", {2.5f, -0.6f}).Add<CircleCollider2D>(0.2f);  // grazed on the way

  auto hits = Physics2D::CircleCastAll({0, 0}, 0.5f, {1, 0}, 10);
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"touching", "post", "wall"}));
  // The box's lower face is at y = 0.5 - 0.1 = 0.4, inside the radius of 0.5, so the cast starts
  // in contact and the distance is exactly zero.
  EXPECT_EQ(hits[0].distance, 0.f);
  EXPECT_NEAR(hits[0].point.y, 0.4f, 1e-3f);
  EXPECT_NEAR(hits[0].normal.y, -1.f, 1e-3f);  // from the collider's closest point to the origin
  // Contact comes when the centres are 0.5 + 0.2 = 0.7 apart. With 0.6 of that vertical, about
  // 0.36 is left along x, so the circle has travelled about 2.14.
  EXPECT_NEAR(hits[1].distance, 2.5f - std::sqrt(0.7f * 0.7f - 0.6f * 0.6f), 0.01f);
  // The distance is how far the circle's centre moves, 4.5 - 0.5 = 4, while the point lies on the
  // wall's face at 4.5.
  EXPECT_NEAR(hits[2].distance, 4.f, 0.01f);
  EXPECT_NEAR(hits[2].point.x, 4.5f, 0.01f);
  EXPECT_NEAR(hits[2].normal.x, -1.f, 1e-3f);

  // Starting inside: the direction decides the normal.
  auto inside = Physics2D::CircleCastAll({5, 0}, 0.1f, {0, 1}, 1);
  ASSERT_EQ(Names(inside), std::vector<std::string>{"wall"});
  // With the centre inside the wall, the normal is the reverse of the cast direction: casting up
  // gives a normal pointing down.
  EXPECT_NEAR(inside[0].normal.y, -1.f, 1e-4f);
}

TEST_F(PhysicsQueryTest, OverlapsSkipDisabledCollidersAndInactiveObjects) {
  Box("a", {0, 0});
  BoxCollider2D& off = Box("off", {0.5f, 0});
  BoxCollider2D& hidden = Box("hidden", {-0.5f, 0});
  Place("ring", {0, 0.5f}).Add<CircleCollider2D>(0.4f);
  Place("line", {0, -1}).Add<EdgeCollider2D>(std::vector<Vec2>{{-2, 0}, {2, 0}});
  // Two separate switches are covered: this one turns off a single component, the next a whole
  // object.
  off.SetEnabled(false);
  hidden.GetObject().SetActive(false);

  // The line is 1 below the centre, so a radius of 1.2 reaches it. Both switched-off boxes are in
  // range too and must be missing.
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 1.2f)), (std::vector<std::string>{"a", "ring", "line"}));
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0.4f})), (std::vector<std::string>{"a", "ring"}));
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, -1})), std::vector<std::string>{});  // lines have no inside
  // A box turned 45 degrees reaches the ring above it only with its corner.
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0, 1.8f}, {1.5f, 1.5f}, 45, kDefaultMask)),
            std::vector<std::string>{"ring"});
  // Unturned, the box's bottom is at 1.8 - 0.75 = 1.05, above the ring's top at 0.9. Turned 45
  // degrees, its corner drops to about 1.8 - 1.06 = 0.74 and reaches the ring.
  EXPECT_TRUE(Physics2D::OverlapBoxAll({0, 1.8f}, {1.5f, 1.5f}, 0, kDefaultMask).empty());
  // At x = 0.8 the ray crosses the disabled box and misses the others, then hits the line: an edge
  // stops rays although it contains no points.
  EXPECT_EQ(Names(Physics2D::RaycastAll({0.8f, 5}, {0, -1}, 10)), std::vector<std::string>{"line"});

  off.SetEnabled(true);
  hidden.GetObject().SetActive(true);
  // x = 0.6 is past the face of "a" at 0.5, so only the box just switched back on can answer.
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.6f, 0})), std::vector<std::string>{"off"});
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({-0.6f, 0})), std::vector<std::string>{"hidden"});
}

TEST_F(PhysicsQueryTest, ClosestPointIsOnTheOutlineOrThePointItselfInside) {
  BoxCollider2D& box = Box("box", {0, 0}, {2, 2});
  // The points are local to the object, so the slanted side runs from (12, 0) to (10, 2). The
  // closest point to (12, 2) is straight back across it, at (11, 1).
  auto& tri = *Place("tri", {10, 0}).Add<PolygonCollider2D>(std::vector<Vec2>{{0, 0}, {2, 0}, {0, 2}});
  struct Case {
    const Collider2D* collider;
    Vec2 query, expected;
  };
  const Case cases[] = {
      {&box, {5, 0.5f}, {1, 0.5f}},
      {&box, {3, 3}, {1, 1}},
      {&box, {0.2f, -0.3f}, {0.2f, -0.3f}},
      {&tri, {12, 2}, {11, 1}},
  };
  for (const Case& c : cases) {
    Vec2 p = Physics2D::ClosestPoint(c.query, *c.collider);
    EXPECT_NEAR(p.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-3f);
  }
}

TEST_F(PhysicsQueryTest, ConcavePolygonsAreSolidOnlyWhereTheOutlineIs) {
  // An L: the notch at the top right is empty.
  Place("ell", {0, 0}).Add<PolygonCollider2D>(std::vector<Vec2>{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  EXPECT_TRUE(Physics2D::OverlapPoint({0.5f, 1.5f}));
  EXPECT_TRUE(Physics2D::OverlapPoint({1.5f, 0.5f}));
  // This point is inside the shape's bounding box but in the notch, so a test against bounds alone
  // would wrongly succeed.
  EXPECT_FALSE(Physics2D::OverlapPoint({1.5f, 1.5f}));
  // The ray drops through the notch onto the lower arm at y = 1, and the collider counts once.
  EXPECT_EQ(Physics2D::RaycastAll({1.5f, 5}, {0, -1}, 10).size(), 1u);
  EXPECT_NEAR(Physics2D::Raycast({1.5f, 5}, {0, -1}, 10)->point.y, 1.f, 1e-4f);
}

}  // namespace

namespace {
using namespace eng;

// Queries skip their scan of colliders when nothing carrying one has moved; every way a collider
// can move or change between two queries must still be seen by the second.
TEST(PhysicsQuerySkipTest, EveryChangeBetweenTwoQueriesIsSeen) {
  World world;
  Physics2D physics{world};
  Object& parent = world.CreateObject("parent");
  Object& child = world.CreateObject("child", &parent.GetTransform());
  auto* box = child.Add<BoxCollider2D>(Vec2{1, 1});
  // Comparing with the box's own pointer makes a miss and a hit on some other collider both count
  // as false.
  auto hitAt = [&](float x) { return Physics2D::OverlapPoint({x, 0}) == box; };
  // This first query matters: it brings physics up to date, so the later ones could skip their
  // scan if a change went unnoticed.
  ASSERT_TRUE(hitAt(0));
  // Moved through its parent.
  parent.GetTransform().SetPosition({5, 0, 0});
  EXPECT_TRUE(hitAt(5));
  // The old place must be empty as well, which shows the shape was moved and not left behind.
  EXPECT_FALSE(hitAt(0));
  // Resized.
  box->SetSize({4, 1});
  // Centred at x = 5 and 4 wide, the box now ends at 7; before the resize it ended at 5.5.
  EXPECT_TRUE(hitAt(6.8f));
  // Switched off and on again, moved while off.
  child.SetActive(false);
  EXPECT_FALSE(hitAt(5));
  // Moved while inactive, so the new place, 5 - 10 = -5, must be picked up on reactivation.
  child.GetTransform().SetLocalPosition({-10, 0, 0});
  child.SetActive(true);
  EXPECT_TRUE(hitAt(-5));
  // A body moved by game code, and an object that carries nothing does not hide either.
  Object& ball = world.CreateObject("ball");
  ball.Add<RigidBody2D>(BodyType2D::Kinematic);
  auto* circle = ball.Add<CircleCollider2D>(0.5f);
  // Moving an object without a collider just before the ball must not cause the ball's own move to
  // be missed.
  world.CreateObject("shot").GetTransform().SetPosition({1, 1, 0});
  ball.GetTransform().SetPosition({20, 0, 0});
  EXPECT_EQ(Physics2D::OverlapPoint({20, 0}), circle);
}

}  // namespace
