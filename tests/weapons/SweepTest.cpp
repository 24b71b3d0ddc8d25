// The sweep's rule: a fighter beats a wall, the farthest of a kind wins, and only fighters are
// found by the circle.
#include "tests/weapons/WeaponTestWorld.h"
#include "weapons/RayHit.h"

namespace game::testing {
namespace {

class Recorder : public RayHit {
 public:
  std::vector<HitInfo> hits;
  void Hit(const HitInfo& hit, bool) override { hits.push_back(hit); }
};

class SweepTest : public WeaponTestWorld {
 protected:
  // A sweep from (0, 0) to (10, 0) with a circle of `size`.
  std::vector<HitInfo> Sweep(float size) {
    eng::Object& o = world->CreateObject("Shot");
    auto* rec = o.Add<Recorder>();
    auto* t = o.Add<RayCastTrail>();
    t->mask = eng::LayerBit(kArena);
    t->playerMask = eng::LayerBit(kFighters);
    t->size = size;
    t->rayHit = rec;
    t->lastPos = {0, 0, 0};
    o.GetTransform().SetPosition({10, 0, 0});
    t->Sweep();
    EXPECT_EQ(t->lastPos, (eng::Vec3{10, 0, 0}));
    return rec->hits;
  }
  eng::Object& Body(eng::Vec2 at, int layer, eng::Vec2 size = {0.4f, 1}) {
    eng::Object& o = Wall(at, size);
    o.layer = layer;
    return o;
  }
};

TEST_F(SweepTest, AFighterBeatsAWallInTheSameFrame) {
  eng::Object& fighter = Body({3, 0}, kFighters);
  Body({6, 0}, kArena);
  auto hits = Sweep(0.1f);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(&hits[0].transform->GetObject(), &fighter);
}

TEST_F(SweepTest, TheFarthestOfAKindIsReported) {
  Body({3, 0}, kArena);
  eng::Object& far = Body({6, 0}, kArena);
  auto walls = Sweep(0.1f);
  ASSERT_EQ(walls.size(), 1u);
  EXPECT_EQ(&walls[0].transform->GetObject(), &far);
}

TEST_F(SweepTest, TheCircleFindsFightersBesideThePathAndOnlyThem) {
  // Both boxes lie 0.3 above the thin ray's line.
  Body({4, 0.4f}, kArena, {0.4f, 0.2f});
  eng::Object& fighter = Body({7, 0.4f}, kFighters, {0.4f, 0.2f});
  auto wide = Sweep(0.5f);
  ASSERT_EQ(wide.size(), 1u);
  EXPECT_EQ(&wide[0].transform->GetObject(), &fighter);
  EXPECT_TRUE(Sweep(0.1f).empty()) << "a narrow circle passes";
}

TEST_F(SweepTest, NothingOnThePathReportsNothing) { EXPECT_TRUE(Sweep(0.5f).empty()); }

}  // namespace
}  // namespace game::testing
