// A limb's chain laid along its three nodes: placed while they exist, left alone once one is gone
// or when there is no chain to lay.
#include <gtest/gtest.h>

#include "fighter/BezierChain.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace game {
namespace {

TEST(BezierChainTest, PlacesAlongTheNodesOnlyWhileAllExist) {
  eng::World world;
  eng::Object& hip = world.CreateObject("Hip");
  eng::Object& knee = world.CreateObject("Knee");
  eng::Object& foot = world.CreateObject("Foot");
  hip.GetTransform().SetPosition({0, 0, 0});
  knee.GetTransform().SetPosition({1, 2, 0});
  foot.GetTransform().SetPosition({2, 0, 0});
  std::vector<eng::Ref<eng::Object>> segments;
  for (int i = 0; i < 3; ++i) segments.emplace_back(&world.CreateObject("Segment"));
  const eng::Ref<eng::Object> start(&hip), mid(&knee), end(&foot);

  ASSERT_EQ(BezierChain::Place(segments, start, mid, end), 1.f);
  // The middle segment sits halfway along the curve of (0,0), (1,2), (2,0).
  EXPECT_NEAR((segments[1]->GetTransform().Position().xy() - eng::Vec2{1, 1}).Length(), 0, 1e-5f);
  EXPECT_NEAR((segments[2]->GetTransform().Position().xy() - eng::Vec2{2, 0}).Length(), 0, 1e-5f);

  EXPECT_EQ(BezierChain::Place({segments[0]}, start, mid, end), std::nullopt) << "one segment is no chain";

  foot.GetTransform().SetPosition({4, 0, 0});
  world.Destroy(knee);
  EXPECT_EQ(BezierChain::Place(segments, start, mid, end), std::nullopt);
  EXPECT_NEAR((segments[2]->GetTransform().Position().xy() - eng::Vec2{2, 0}).Length(), 0, 1e-5f)
      << "nothing moves once a node is gone";
}

}  // namespace
}  // namespace game
