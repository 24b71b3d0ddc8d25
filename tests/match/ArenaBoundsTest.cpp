// The fighters' invisible bounds in a real match on an arena open at the sides: a fighter thrown
// hard up or sideways stays on the screen and clear of the stage label, one pushed inside a bound
// comes back out, while a loose block falls through the ceiling as if it were not there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "MatchTestWorld.h"
#include "fighter/HealthHandler.h"
#include "fighter/Player.h"
#include "fighter/PlayerVelocity.h"
#include "match/ArenaBounds.h"
#include "match/MapData.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/RigidBody2D.h"

namespace game::testing {
namespace {

class ArenaBoundsTest : public MatchTestWorld {
 protected:
  void SetUp() override {
    MatchTestWorld::SetUp();
    OpenGameOn("MapTowers", {});
    PlayFirstRound();
    // The computer fighters wait off to the side, so only the throw moves the human.
    for (int id = 1; id < 3; ++id) Fighter(id)->isPlaying = false;
  }
};

TEST_F(ArenaBoundsTest, AFighterThrownHardStaysOnTheScreenAndOffTheStageLabel) {
  // The body from the feet to the top of the head about the fighter's origin, and half its width.
  constexpr float kBelow = 0.7f, kAbove = 1.0f, kHalfWidth = 0.4f;
  // The stage label covers the top centre of the screen down to this height.
  constexpr float kLabelHalfWidth = 2.1f, kLabelBottom = 3.68f;
  struct Case {
    const char* name;
    eng::Vec2 from, throwAt;  // where it is thrown, and the velocity it gets
  };
  const Case cases[] = {
      {"straight up at the side", {-5, 0}, {0, 80}},
      {"straight up under the stage label", {0, 1.5f}, {0, 80}},
      {"up and off the open right side", {3, -2}, {70, 40}},
      {"off the open left side", {-3, -2}, {-90, 5}},
  };
  const eng::Vec2 screen = Gc()->screenSize.xy();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player& human = *Fighter(0);
    human.playerVel->SetPosition(c.from);
    human.healthHandler->CallTakeForce(c.throwAt * human.playerVel->mass, eng::ForceMode2D::Impulse, false, true, 1);
    float highest = -100, widest = 0, highestUnderLabel = -100;
    for (int frame = 0; frame < 90; ++frame) {
      Frame();
      const eng::Vec2 at = human.GetTransform().Position().xy();
      highest = std::max(highest, at.y + kAbove);
      widest = std::max(widest, std::fabs(at.x) + kHalfWidth);
      if (std::fabs(at.x) - kHalfWidth < kLabelHalfWidth)
        highestUnderLabel = std::max(highestUnderLabel, at.y + kAbove);
      ASSERT_GT(at.y - kBelow, -screen.y - 1) << "fell out at frame " << frame;
    }
    EXPECT_LE(highest, screen.y) << "the head went past the top of the screen";
    EXPECT_LE(widest, screen.x) << "the body went past a side of the screen";
    EXPECT_LE(highestUnderLabel, kLabelBottom) << "the body went under the stage label";
    Run(1.5f);  // lands again before the next throw
  }
}

TEST_F(ArenaBoundsTest, AFighterPushedInsideABoundIsPutBackUnderIt) {
  // Pushes other than its own motion (another body's push-out) can leave a centre inside a bound,
  // where the push-out finds no way back: the corner over the open left side, the right wall.
  const eng::Vec2 screen = Gc()->screenSize.xy();
  for (const eng::Vec2 inside : {eng::Vec2{-9.3f, 5.2f}, eng::Vec2{9.2f, -1}}) {
    SCOPED_TRACE(::testing::PrintToString(inside));
    Player& human = *Fighter(0);
    human.playerVel->SetPosition(inside);
    human.playerVel->velocity = {inside.x > 0 ? 5.f : -5.f, 3};
    Run(0.2f);
    const eng::Vec2 at = human.GetTransform().Position().xy();
    EXPECT_LT(std::fabs(at.x), screen.x - 0.4f);
    EXPECT_LT(at.y, MapData::Shared().bounds.ceiling);
    Run(1.5f);
  }
}

TEST_F(ArenaBoundsTest, ALooseBlockFallsThroughTheCeiling) {
  const float ceiling = MapData::Shared().bounds.ceiling;
  eng::Object& block = world->CreateObject("Block");
  block.layer = MapData::Shared().groundLayer;
  block.GetTransform().SetPosition({5, ceiling + 3, 0});
  block.Add<eng::BoxCollider2D>(eng::Vec2{0.8f, 0.8f});
  block.Add<eng::RigidBody2D>();
  Run(1.2f);
  EXPECT_LT(block.GetTransform().Position().y, ceiling - 1);
}

}  // namespace
}  // namespace game::testing
