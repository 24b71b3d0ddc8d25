// The limb solver against triangles whose answers are known by hand (3-4-5, the right isosceles),
// its clamps at full stretch and full fold, and its choice of side.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/LimbIK.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/math/TwoBoneIK.h"

namespace eng {
namespace {

// Tests the limb solver first as a plain function on points and lengths, then through the
// component that applies it to scene objects each frame. Solving takes a root, a target, two
// segment lengths and a bend sign, and gives the middle joint, the end and whether the target was
// reached. The bend sign can be derived from a pole point, which is how a limb is told which side
// to fold to. Results are compared within this tolerance.
constexpr float kEps = 1e-4f;

TEST(TwoBoneIKTest, KnownTriangles) {
  // The sine of 45 degrees: two unit segments at a right angle span 2h, with the joint at (h, h).
  const float h = std::sqrt(0.5f);
  struct Case {
    const char* name;
    Vec2 root, target;
    // A bend of 1 puts the joint to the left of the line from root to target, -1 to the right.
    float upper, lower, bend;
    Vec2 mid, end;
    bool reached;
  };
  // For 3-4-5 the joint lies (9 + 25 - 16) / 10 = 1.8 along the line and sqrt(9 - 3.24) = 2.4 off
  // it. Reach is limited to between |upper - lower| and upper + lower: a target 10 away with
  // lengths 2 and 3 ends at 5, and one at 0.5 with lengths 2 and 1 ends at 1. A target on the root
  // gives no direction, so +x is used.
  const Case cases[] = {
      {"3-4-5 bent left", {0, 0}, {5, 0}, 3, 4, 1, {1.8f, 2.4f}, {5, 0}, true},
      {"3-4-5 bent right", {0, 0}, {5, 0}, 3, 4, -1, {1.8f, -2.4f}, {5, 0}, true},
      {"3-4-5 from an offset root, pointing up", {1, 1}, {1, 6}, 3, 4, 1, {1 - 2.4f, 1 + 1.8f}, {1, 6}, true},
      {"right isosceles", {0, 0}, {2 * h, 0}, 1, 1, 1, {h, h}, {2 * h, 0}, true},
      {"right isosceles pointing left, elbow down", {0, 0}, {-2 * h, 0}, 1, 1, 1, {-h, -h}, {-2 * h, 0}, true},
      {"exactly at full stretch", {0, 0}, {0, -2}, 1, 1, 1, {0, -1}, {0, -2}, true},
      {"beyond reach: straight toward the target", {0, 0}, {6, 8}, 2, 3, 1, {1.2f, 1.6f}, {3, 4}, false},
      {"inside the folded reach: folded along the line", {0, 0}, {0.5f, 0}, 2, 1, 1, {2, 0}, {1, 0}, false},
      {"target on the root with equal segments", {3, 3}, {3, 3}, 1, 1, 1, {3, 4}, {3, 3}, true},
      {"target on the root with unequal segments", {0, 0}, {0, 0}, 1, 2, -1, {-1, 0}, {1, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TwoBoneIK::Result r = TwoBoneIK::Solve(c.root, c.target, c.upper, c.lower, c.bend);
    EXPECT_NEAR(r.mid.x, c.mid.x, kEps);
    EXPECT_NEAR(r.mid.y, c.mid.y, kEps);
    EXPECT_NEAR(r.end.x, c.end.x, kEps);
    EXPECT_NEAR(r.end.y, c.end.y, kEps);
    EXPECT_EQ(r.reached, c.reached);
    // Whatever the target, the segments keep their lengths.
    EXPECT_NEAR((r.mid - c.root).Length(), c.upper, kEps);
    EXPECT_NEAR((r.end - r.mid).Length(), c.lower, kEps);
  }
}

TEST(TwoBoneIKTest, BadInputStaysFinite) {
  const float nan = std::nanf("");
  // Such targets have no correct answer, so only finite output is required, which keeps NaN from
  // spreading into positions.
  for (Vec2 target : {Vec2{nan, 0}, Vec2{INFINITY, 1}}) {
    const TwoBoneIK::Result r = TwoBoneIK::Solve({0, 0}, target, 1, 1, 1);
    EXPECT_TRUE(std::isfinite(r.mid.x) && std::isfinite(r.mid.y) && std::isfinite(r.end.x) && std::isfinite(r.end.y));
  }
  // Zero-length segments collapse onto the root instead of dividing by zero.
  const TwoBoneIK::Result r = TwoBoneIK::Solve({1, 1}, {4, 5}, 0, 0, 1);
  EXPECT_EQ(r.mid, (Vec2{1, 1}));
  EXPECT_EQ(r.end, (Vec2{1, 1}));
  EXPECT_FALSE(r.reached);
}

TEST(TwoBoneIKTest, BendTowardPutsTheJointOnThePolesSide) {
  struct Case {
    Vec2 root, target, pole;
  };
  // Each target is nearer than the full stretch of 2, so the joint really leaves the line and has
  // a side to test.
  const Case cases[] = {{{0, 0}, {1, 0}, {0.5f, -3}},    // arm pointing right, elbow down
                        {{0, 0}, {-1, 0}, {-0.5f, -3}},  // pointing left, elbow down
                        {{0, 0}, {0, -1}, {2, -0.5f}},   // leg down, knee forward (+x)
                        {{0, 0}, {1, 1}, {1, 0}}};
  for (const Case& c : cases) {
    const float bend = TwoBoneIK::BendToward(c.root, c.target, c.pole);
    const Vec2 mid = TwoBoneIK::Solve(c.root, c.target, 1, 1, bend).mid;
    const Vec2 line = c.target - c.root;
    // Cross product with the root-to-target line: positive on the left, negative on the right, 0
    // on the line. For the first case the pole gives -3, so the joint must come out negative too.
    auto side = [&](Vec2 p) { return line.x * (p.y - c.root.y) - line.y * (p.x - c.root.x); };
    EXPECT_GT(side(mid) * side(c.pole), 0) << c.pole.x << "," << c.pole.y;
  }
  // A pole on the line favours neither side, and the tie goes to 1.
  EXPECT_EQ(TwoBoneIK::BendToward({0, 0}, {1, 0}, {2, 0}), 1.f);
}

TEST(TwoBoneIKTest, TheLimbComponentPlacesItsNodesEveryFrame) {
  World world;
  Object& shoulder = world.CreateObject("Shoulder");
  Object& elbow = world.CreateObject("Elbow", &shoulder.GetTransform());
  // The hand hangs from the shoulder, not the elbow, so moving the elbow does not carry it along
  // and each node is placed on its own.
  Object& hand = world.CreateObject("Hand", &shoulder.GetTransform());
  Object& target = world.CreateObject("Target");
  elbow.GetTransform().SetPosition({0, 0, 2});  // depth is the drawing's business, not the solver's
  auto* ik = shoulder.Add<LimbIK>();
  ik->root = &shoulder;
  ik->joint = &elbow;
  ik->end = &hand;
  ik->target = &target;
  ik->upperLength = 3;
  ik->lowerLength = 4;
  // The pole is above the shoulder, so the elbow stays at y = 2.4 for targets on either side; the
  // bend sign has to flip between (5, 0) and (-5, 0).
  ik->pole = {0, 1};
  struct Case {
    Vec2 target;
    bool stretch;
    Vec2 elbow, hand;
  };
  // Full reach is 7, so without stretch the hand stops there. With stretch it gets to 10 and the
  // elbow sits at the middle of the line, 5, not at the 3:4 split.
  const Case cases[] = {{{5, 0}, false, {1.8f, 2.4f}, {5, 0}},
                        {{10, 0}, false, {3, 0}, {7, 0}},
                        {{10, 0}, true, {5, 0}, {10, 0}},  // stretched: never short of the target
                        {{-5, 0}, false, {-1.8f, 2.4f}, {-5, 0}}};
  for (const Case& c : cases) {
    target.GetTransform().SetPosition({c.target, 0});
    ik->stretch = c.stretch;
    world.RunFrame(1.f / 60, Time::realtimeSinceStartup + 1.f / 60);
    const Vec3 e = elbow.GetTransform().Position(), h = hand.GetTransform().Position();
    EXPECT_NEAR(e.x, c.elbow.x, kEps) << c.target.x;
    EXPECT_NEAR(e.y, c.elbow.y, kEps) << c.target.x;
    // The solver works in x and y only, so the elbow must keep the depth it was given.
    EXPECT_NEAR(e.z, 2, kEps);
    EXPECT_NEAR(h.x, c.hand.x, kEps) << c.target.x;
    EXPECT_NEAR(h.y, c.hand.y, kEps) << c.target.x;
  }
  // A limb whose target is gone keeps its last pose.
  world.Destroy(target);
  world.RunFrame(1.f / 60, Time::realtimeSinceStartup + 1.f / 60);
  // This is the hand position from the last row, still held after a frame without a target.
  EXPECT_NEAR(hand.GetTransform().Position().x, -5, kEps);
}

}  // namespace
}  // namespace eng
