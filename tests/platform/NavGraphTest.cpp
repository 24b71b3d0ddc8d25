// The walk graph and its path search: ledges reached by a jump only within the walker's jump
// height (or with its air jumps), walls that block, take-offs beside a platform rather than
// under it, falls, no path ending the search instead of hanging, searches in slices and across a
// rebuild, colliders read from the physics world, and rebuilds that work out only what changed
// giving the graph a first build gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Rng.h"
#include "platform/core/World.h"
#include "platform/nav/ColliderSolids.h"
#include "platform/nav/NavGraph.h"
#include "platform/nav/NavQuery.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"

namespace {
using namespace eng;

// A 20 x 12 room: floor top at y = 0, x from -10 to 10.
constexpr Bounds2D kArea{{-10, -1}, {10, 11}};

BoxSolids Room() {
  BoxSolids s;
  s.Add({0, -0.5f}, {20, 1});
  return s;
}

NavWalker Walker(float jumpHeight = 2.5f, int jumps = 1, bool wallClimb = false) {
  NavWalker w;
  w.wallClimb = wallClimb;
  w.height = 1.5f;
  w.jumpHeight = jumpHeight;
  w.jumps = jumps;
  w.jumpReach = 3;
  w.fallReach = 4;
  w.standHeight = 0.75f;  // the reference point at mid-body
  return w;
}

std::vector<Vec2> Path(const NavGraph& g, Vec2 from, Vec2 to) {
  NavQuery q;
  q.Start(g, from, to);
  q.Complete(g);
  EXPECT_TRUE(q.Done());
  return q.Waypoints();
}

bool InsideAny(const BoxSolids& s, Vec2 p) {
  for (size_t i = 0; i < s.Count(); ++i) {
    if (s.Contains(i, p)) return true;
  }
  return false;
}

struct Reach {
  std::string name;
  std::vector<std::pair<Vec2, Vec2>> boxes;  // centre, size, added to the room
  NavWalker walker;
  Vec2 from, to;
  bool reachable;
};

// Boxes that say who they are and which state of them this is, as colliders do.
struct StampedBoxes : BoxSolids {
  std::vector<NavStamp> stamps;
  NavStamp Stamp(size_t i) const override { return stamps[i]; }
};

// Node for node and edge for edge, costs to the bit.
void ExpectSameGraph(const NavGraph& got, const NavGraph& want) {
  ASSERT_EQ(got.NodeCount(), want.NodeCount());
  ASSERT_EQ(got.EdgeCount(), want.EdgeCount());
  for (int n = 0; n < want.NodeCount(); ++n) {
    ASSERT_EQ(got.NodeColumn(n), want.NodeColumn(n));
    ASSERT_EQ(got.NodeRow(n), want.NodeRow(n));
    ASSERT_EQ(got.EdgeBegin(n), want.EdgeBegin(n)) << "node " << n;
    for (int e = want.EdgeBegin(n); e < want.EdgeEnd(n); ++e) {
      ASSERT_EQ(got.EdgeTarget(e), want.EdgeTarget(e)) << "node " << n << " edge " << e;
      ASSERT_EQ(got.EdgeMove(e), want.EdgeMove(e));
      ASSERT_EQ(got.EdgeCost(e), want.EdgeCost(e));
    }
  }
}

TEST(NavGraphTest, LedgesWallsAndGapsAreReachableExactlyWhenTheWalkerCanMakeIt) {
  const std::vector<Reach> cases = {
      {"ledge within one jump", {{{4, 1.75f}, {4, 0.5f}}}, Walker(2.5f), {-6, 0.75f}, {4, 2.75f}, true},
      {"ledge above one jump", {{{4, 2.75f}, {4, 0.5f}}}, Walker(2.5f), {-6, 0.75f}, {4, 3.75f}, false},
      {"the same ledge with an air jump", {{{4, 2.75f}, {4, 0.5f}}}, Walker(2.5f, 2), {-6, 0.75f}, {4, 3.75f}, true},
      {"a wall to the ceiling", {{{0, 5}, {1, 12}}}, Walker(), {-6, 0.75f}, {6, 0.75f}, false},
      {"a wall to jump over", {{{0, 1}, {1, 2}}}, Walker(), {-6, 0.75f}, {6, 0.75f}, true},
      {"a wall a little too high", {{{0, 1.5f}, {1, 3}}}, Walker(), {-6, 0.75f}, {6, 0.75f}, false},
      {"a low ceiling the body cannot pass under", {{{0, 6}, {2, 11.5f}}}, Walker(), {-6, 0.75f}, {6, 0.75f}, false},
      {"a tower twice a jump high", {{{3, 2}, {2, 4}}}, Walker(), {-6, 0.75f}, {3, 4.75f}, false},
      {"the same tower climbed by its wall", {{{3, 2}, {2, 4}}}, Walker(2.5f, 1, true), {-6, 0.75f}, {3, 4.75f}, true},
      {"a ledge in the air has no wall to climb",
       {{{3, 3.75f}, {2, 0.5f}}},
       Walker(2.5f, 1, true),
       {-6, 0.75f},
       {3, 4.75f},
       false},
      {"down from a ledge", {{{4, 1.75f}, {4, 0.5f}}}, Walker(), {4, 2.75f}, {-6, 0.75f}, true},
      {"no walking on thin air: a target in the sky lands on the floor below", {}, Walker(), {-6, 0.75f}, {6, 8}, true},
  };
  for (const Reach& c : cases) {
    SCOPED_TRACE(c.name);
    BoxSolids solids = Room();
    for (auto [at, size] : c.boxes) solids.Add(at, size);
    NavGraph g;
    g.Build({kArea, 0.25f}, c.walker, solids);
    const std::vector<Vec2> path = Path(g, c.from, c.to);
    EXPECT_EQ(!path.empty(), c.reachable);
    for (Vec2 p : path) EXPECT_FALSE(InsideAny(solids, p)) << "waypoint at " << p.x << ", " << p.y;
    // Every step of the path is a move the walker can make: never more than one jump's rise,
    // unless it climbs a wall.
    Vec2 at = path.empty() ? c.from : g.NodePosition(g.NodeAt(c.from));
    for (Vec2 p : path) {
      if (!c.walker.wallClimb) {
        EXPECT_LE(p.y - at.y, c.walker.jumpHeight * c.walker.jumps + 0.01f);
      }
      at = p;
    }
  }
}

TEST(NavGraphTest, AJumpOntoAPlatformTakesOffBesideItAndEndsOnItsTop) {
  BoxSolids solids = Room();
  solids.Add({0, 1.75f}, {4, 0.5f});  // top at 2, from x = -2 to 2
  NavGraph g;
  g.Build({kArea, 0.25f}, Walker(), solids);
  const std::vector<Vec2> path = Path(g, {0, 0.75f}, {0, 2.75f});  // from under its middle
  ASSERT_GE(path.size(), 2u);
  EXPECT_NEAR(path.back().y, 2.75f, 0.01f);
  EXPECT_NEAR(path.back().x, 0, 0.2f);
  // The first rise: a waypoint straight above the one before it, outside the platform's span.
  size_t rise = 1;
  while (rise < path.size() && path[rise].y <= path[rise - 1].y + 0.25f) ++rise;
  ASSERT_LT(rise, path.size());
  EXPECT_FLOAT_EQ(path[rise].x, path[rise - 1].x) << "the walker goes straight up";
  EXPECT_GT(std::abs(path[rise].x), 2) << "it takes off beside the platform, not under it";
  EXPECT_NEAR(path[rise].y, 2.75f, 0.01f);
  // The run to the take-off is one waypoint, not one per cell.
  EXPECT_LE(path.size(), 4u);
}

TEST(NavGraphTest, NoPathEndsTheSearchEmptyAndAnEmptyGraphAnswersAtOnce) {
  BoxSolids solids = Room();
  solids.Add({0, 5}, {1, 12});
  NavGraph g;
  g.Build({kArea, 0.25f}, Walker(), solids);
  NavQuery q;
  q.Start(g, {-6, 0.75f}, {6, 0.75f});
  int slices = 0;
  while (!q.Step(g, 16)) ASSERT_LT(++slices, 10000) << "the search must end";
  EXPECT_TRUE(q.Done());
  EXPECT_FALSE(q.Found());
  EXPECT_TRUE(q.Waypoints().empty());
  EXPECT_LE(q.Expanded(), g.NodeCount());

  NavGraph empty;
  empty.Build({kArea, 0.25f}, Walker(), BoxSolids{});
  EXPECT_TRUE(empty.Empty());
  q.Start(empty, {0, 0}, {1, 1});
  EXPECT_TRUE(q.Step(empty, 1));
  EXPECT_TRUE(q.Waypoints().empty());
}

TEST(NavGraphTest, ASearchInSlicesMatchesOneAtOnceAndStartsOverOnARebuiltGraph) {
  BoxSolids solids = Room();
  solids.Add({4, 1.75f}, {4, 0.5f});
  NavGraph g;
  g.Build({kArea, 0.25f}, Walker(), solids);
  const std::vector<Vec2> whole = Path(g, {-6, 0.75f}, {4, 2.75f});
  ASSERT_FALSE(whole.empty());

  NavQuery q;
  q.Start(g, {-6, 0.75f}, {4, 2.75f});
  EXPECT_FALSE(q.Step(g, 1)) << "one node is not enough to get there";
  // The ledge moves before the search is finished: the answer is for the new graph.
  solids.boxes.back() = {{-8, 1.5f}, {-4, 2}};
  g.Build({kArea, 0.25f}, Walker(), solids);
  while (!q.Step(g, 1)) {
  }
  ASSERT_TRUE(q.Found());
  EXPECT_NEAR(q.Waypoints().back().x, 4, 0.2f);
  EXPECT_NEAR(q.Waypoints().back().y, 0.75f, 0.01f) << "with the ledge gone the target's floor is the ground";

  solids.boxes.back() = {{2, 1.5f}, {6, 2}};
  g.Build({kArea, 0.25f}, Walker(), solids);
  q.Start(g, {-6, 0.75f}, {4, 2.75f});
  while (!q.Step(g, 3)) {
  }
  EXPECT_EQ(q.Waypoints(), whole);
}

TEST(NavGraphTest, CollidersBuildTheSameGraphAsTheirBoxesAndReportWhenTheyMove) {
  World world;
  Physics2D physics(world);
  const auto box = [&](Vec2 at, Vec2 size, int layer) -> Object& {
    Object& o = world.CreateObject("Box");
    o.layer = layer;
    o.GetTransform().SetPosition({at.x, at.y, 0});
    o.Add<BoxCollider2D>(size);
    return o;
  };
  box({0, -0.5f}, {20, 1}, 8);
  Object& ledge = box({4, 1.75f}, {4, 0.5f}, 8);
  box({-4, 1.75f}, {4, 0.5f}, 3);                                   // another layer: not read
  box({0, 3}, {2, 2}, 8).Get<BoxCollider2D>()->SetIsTrigger(true);  // nothing stands on a trigger

  ColliderSolids fromColliders;
  EXPECT_TRUE(fromColliders.Collect(kArea, 1u << 8));
  EXPECT_EQ(fromColliders.Count(), 2u);
  EXPECT_FALSE(fromColliders.Collect(kArea, 1u << 8)) << "nothing moved";
  BoxSolids boxes = Room();
  boxes.Add({4, 1.75f}, {4, 0.5f});
  NavGraph a, b;
  a.Build({kArea, 0.25f}, Walker(), fromColliders);
  b.Build({kArea, 0.25f}, Walker(), boxes);
  EXPECT_EQ(a.NodeCount(), b.NodeCount());
  EXPECT_EQ(a.EdgeCount(), b.EdgeCount());

  ledge.GetTransform().SetPosition({3, 1.75f, 0});
  EXPECT_TRUE(fromColliders.Collect(kArea, 1u << 8));
  world.Destroy(ledge);
  EXPECT_TRUE(fromColliders.Collect(kArea, 1u << 8));
  EXPECT_EQ(fromColliders.Count(), 1u);
}

// A graph rebuilt again and again as boxes slide, jump, come and go (some rebuilds with nothing
// changed, some with a box moved within its cells) is at every step the graph a fresh build of
// the same boxes gives; and it reports a change exactly when that graph differs from the last.
TEST(NavGraphTest, ARebuildAfterMovesIsTheGraphAFreshBuildGives) {
  for (const NavWalker& walker : {Walker(), Walker(2.5f, 2, true)}) {
    Rng rng(7);
    StampedBoxes boxes;
    uint64_t nextIdentity = 1;
    const auto addBox = [&] {
      boxes.Add({rng.Range(-9.f, 9.f), rng.Range(0.f, 9.f)}, {rng.Range(0.5f, 4.f), rng.Range(0.25f, 1.5f)});
      boxes.stamps.push_back({nextIdentity++, 1});
    };
    boxes.Add({0, -0.5f}, {20, 1});
    boxes.stamps.push_back({nextIdentity++, 1});
    for (int i = 0; i < 6; ++i) addBox();
    boxes.boxes.push_back({{-3, 2}, {-1, 6}});  // a box with no identity: tested every time
    boxes.stamps.push_back({});

    NavGraph rebuilt;
    rebuilt.Build({kArea, 0.25f}, walker, boxes);
    for (int step = 0; step < 150; ++step) {
      SCOPED_TRACE("step " + std::to_string(step));
      NavGraph before;
      before.Build({kArea, 0.25f}, walker, boxes);
      const size_t i = 1 + static_cast<size_t>(rng.Range(0, static_cast<int>(boxes.Count()) - 2));
      switch (rng.Range(0, 6)) {
        case 0:  // a slide of a cell or two
        case 1: {
          const Vec2 by{rng.Range(-0.5f, 0.5f), rng.Range(-0.3f, 0.3f)};
          boxes.boxes[i] = {boxes.boxes[i].min + by, boxes.boxes[i].max + by};
          ++boxes.stamps[i].version;
          break;
        }
        case 2: {  // a jump across the room
          const Vec2 by{rng.Range(-6.f, 6.f), rng.Range(-2.f, 2.f)};
          boxes.boxes[i] = {boxes.boxes[i].min + by, boxes.boxes[i].max + by};
          ++boxes.stamps[i].version;
          break;
        }
        case 3:  // gone, and another one elsewhere
          if (boxes.stamps[i].identity != 0) {
            boxes.boxes.erase(boxes.boxes.begin() + static_cast<std::ptrdiff_t>(i));
            boxes.stamps.erase(boxes.stamps.begin() + static_cast<std::ptrdiff_t>(i));
            addBox();
          }
          break;
        case 4: {  // a shift far smaller than a cell
          const Vec2 by{0.001f, 0};
          boxes.boxes[i] = {boxes.boxes[i].min + by, boxes.boxes[i].max + by};
          ++boxes.stamps[i].version;
          break;
        }
        default:  // nothing moved
          break;
      }
      const uint64_t version = rebuilt.Version();
      const bool changed = rebuilt.Build({kArea, 0.25f}, walker, boxes);
      NavGraph fresh;
      fresh.Build({kArea, 0.25f}, walker, boxes);
      ExpectSameGraph(rebuilt, fresh);
      bool differs = fresh.NodeCount() != before.NodeCount() || fresh.EdgeCount() != before.EdgeCount();
      for (int n = 0; n < fresh.NodeCount() && !differs; ++n) differs = fresh.NodePosition(n) != before.NodePosition(n);
      if (!changed) {
        EXPECT_FALSE(differs);
        EXPECT_EQ(rebuilt.Version(), version) << "an unchanged graph keeps its version, so searches go on";
      } else {
        EXPECT_GT(rebuilt.Version(), version);
      }
    }
  }
}

// The same through the physics world: pieces slid, turned, turned back, switched off and made
// anew; each rescan's graph is what a graph that never saw the earlier scenes builds.
TEST(NavGraphTest, CollidersMovedBetweenRescansGiveTheGraphAFreshBuildGives) {
  World world;
  Physics2D physics(world);
  const auto box = [&](Vec2 at, Vec2 size) -> Object& {
    Object& o = world.CreateObject("Box");
    o.layer = 8;
    o.GetTransform().SetPosition({at.x, at.y, 0});
    o.Add<BoxCollider2D>(size);
    return o;
  };
  box({0, -0.5f}, {20, 1});
  Object& slider = box({4, 1.75f}, {4, 0.5f});
  Object& bar = box({-4, 3}, {5, 0.5f});
  Object* extra = &box({0, 6}, {2, 0.5f});
  ColliderSolids solids;
  NavGraph rescanned;
  const auto expectFresh = [&](const char* what) {
    SCOPED_TRACE(what);
    solids.Collect(kArea, 1u << 8);
    rescanned.Build({kArea, 0.25f}, Walker(), solids);
    NavGraph fresh;
    fresh.Build({kArea, 0.25f}, Walker(), solids);
    ExpectSameGraph(rescanned, fresh);
  };
  expectFresh("first");
  slider.GetTransform().SetPosition({2, 2.25f, 0});
  expectFresh("slid");
  bar.GetTransform().SetEulerAngles({0, 0, 30});
  expectFresh("turned");
  bar.GetTransform().SetEulerAngles({0, 0, 0});
  expectFresh("turned back");
  extra->SetActive(false);
  expectFresh("switched off");
  extra->SetActive(true);
  expectFresh("switched on again");
  world.Destroy(*extra);
  extra = &box({-6, 1}, {1, 2});
  expectFresh("made anew");
  slider.GetTransform().SetLocalScale({2, 1, 1});
  expectFresh("stretched");
}

}  // namespace
