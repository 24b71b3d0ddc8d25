// Health bars in a real match: over the head normally, under the feet where the head's place
// would be past the top of the screen, under the stage label or under the pause button, slid in
// at the screen's sides, and never on top of another fighter's bar when two fighters stand close.
#include <gtest/gtest.h>

#include <cmath>

#include "fighter/BlockRechargeUI.h"
#include "fighter/HealthBar.h"
#include "fighter/HealthBarPlacement.h"
#include "fighter/Player.h"
#include "fighter/PlayerVelocity.h"
#include "tests/match/MatchTestWorld.h"

namespace game::testing {
namespace {

class HealthBarPlacementTest : public MatchTestWorld {
 protected:
  static HealthBarPlacement& Bar(Player& p) { return *p.GetObject().GetInChildren<HealthBarPlacement>(); }
  static float Y(const eng::Component& c) { return c.GetTransform().Position().y; }
  static void Hold(Player& p, float x, float y) {
    p.playerVel->SetPosition({x, y});
    p.playerVel->velocity = {};
  }
  // Holds every fighter where `at` says for a few frames, against gravity and the controllers.
  template <class At>
  void HoldFor(At at) {
    for (int i = 0; i < 5; ++i) {
      for (int id = 0; id < 3; ++id) {
        const eng::Vec2 p = at(id);
        Hold(*Fighter(id), p.x, p.y);
      }
      Frame();
    }
  }
};

TEST_F(HealthBarPlacementTest, ABarGoesUnderTheFeetOnlyWhereItsPlaceWouldBeOutOfSight) {
  OpenGame();
  PlayFirstRound();
  struct Case {
    const char* where;
    eng::Vec2 at;
    bool below;
  };
  for (const Case& c : {Case{"low on the left", {-6, -1}, false}, Case{"near the top on the left", {-6, 4}, true},
                        Case{"under the stage label", {0, 2.6f}, true}, Case{"beside the label", {5, 2.6f}, false},
                        Case{"under the pause button", {-8, 2.6f}, true}}) {
    HoldFor([&](int id) { return id == 0 ? c.at : eng::Vec2{id == 1 ? 7.f : -7.f, -2.f}; });
    Player& human = *Fighter(0);
    EXPECT_EQ(Bar(human).Below(), c.below) << c.where;
    EXPECT_EQ(Y(Bar(human)) < Y(human), c.below) << c.where;
  }
}

TEST_F(HealthBarPlacementTest, AtTheScreensSidesTheBarAndItsRingSlideInside) {
  OpenGame();
  PlayFirstRound();
  const float edge = Gc()->screenSize.x;
  for (const float x : {-8.3f, 8.3f}) {
    HoldFor([&](int id) { return id == 0 ? eng::Vec2{x, -1} : eng::Vec2{id == 1 ? 3.f : -3.f, -2.f}; });
    Player& human = *Fighter(0);
    const HealthBar& bar = *human.GetObject().GetInChildren<HealthBar>();
    const float b = bar.GetTransform().Position().x;
    EXPECT_GE(b - bar.width / 2, -edge) << x;
    EXPECT_LE(b + bar.width / 2, edge) << x;
    const BlockRechargeUI* ring = human.GetObject().GetInChildren<BlockRechargeUI>(true);
    ASSERT_NE(ring, nullptr);
    const float r = ring->GetTransform().Position().x;
    constexpr float kRingRadius = 0.3f;  // its outer edge
    EXPECT_GT(r - kRingRadius, -edge) << x;
    EXPECT_LT(r + kRingRadius, edge) << x;
  }
}

TEST_F(HealthBarPlacementTest, TwoFightersSideBySideKeepTheirBarsApart) {
  OpenGame();
  PlayFirstRound();
  HoldFor([](int id) { return eng::Vec2{id == 2 ? 7.f : 0.5f * static_cast<float>(id), -2.f}; });
  const float apart = std::fabs(Y(Bar(*Fighter(1))) - Y(Bar(*Fighter(0))));
  EXPECT_GE(apart, HealthBar::kBarHeight + 2 * HealthBar::kBorder) << "the bars sit on one another";

  // Just low enough for both bars over the heads: the step apart would take one under the stage
  // label (its bottom edge 95 of 720 pixels from the top), so that one goes under the feet.
  constexpr float kLabelBottom = 5 - 95.f / 72, kRingRadius = 0.3f;
  HoldFor([](int id) { return eng::Vec2{id == 2 ? 7.f : 0.5f * static_cast<float>(id), 1.6f}; });
  for (int id = 0; id < 2; ++id) {
    HealthBarPlacement& bar = Bar(*Fighter(id));
    EXPECT_TRUE(bar.Below() || Y(bar) + kRingRadius < kLabelBottom) << "fighter " << id << "'s bar under the label";
  }
  EXPECT_NE(Bar(*Fighter(0)).Below(), Bar(*Fighter(1)).Below()) << "one bar stays over its head";
}

}  // namespace
}  // namespace game::testing
