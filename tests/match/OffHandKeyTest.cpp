// The off-hand's key L in the real game scene: it acts only where the on-screen off-hand button
// could be pressed, never under the card pick, and then restarts the off-hand's cooldown.
#include <gtest/gtest.h>

#include "MatchTestWorld.h"
#include "fighter/Block.h"
#include "fighter/Player.h"
#include "platform/input/Input.h"
#include "progression/GameData.h"

namespace game::testing {
namespace {

class OffHandKeyTest : public MatchTestWorld {
 protected:
  void TearDown() override {
    eng::Input::Reset();
    MatchTestWorld::TearDown();
  }
  // One tap of L over two frames, as a player's key press arrives.
  void TapL() {
    eng::Input::BeginFrame();
    eng::Input::InjectKey("L", true);
    Frame();
    eng::Input::BeginFrame();
    eng::Input::InjectKey("L", false);
    Frame();
  }
};

TEST_F(OffHandKeyTest, LDoesNothingDuringTheCardPickAndUsesTheOffHandInTheRound) {
  GameData::SetCurrentOffHandId(4);  // the medic: a use would show at once on the health
  OpenGame();
  Player* human = Fighter(0);
  ASSERT_NE(human, nullptr);
  Block& block = *human->block;
  int uses = 0;
  block.BlockAction.Add([&](Block::TriggerType) { ++uses; });
  human->health = human->maxHealth * 0.5f;
  const float before = human->health;

  TapL();
  EXPECT_EQ(uses, 0) << "the card pick is open: the off-hand button is hidden, so is its key";
  EXPECT_FLOAT_EQ(human->health, before);
  EXPECT_TRUE(block.active);

  PlayFirstRound();
  ASSERT_TRUE(human->isPlaying);
  human->health = before;
  TapL();
  EXPECT_EQ(uses, 1) << "one tap, one use";
  EXPECT_GT(human->health, before);
  EXPECT_FALSE(block.active);
  EXPECT_LT(block.counter, 0.1f) << "the use restarts the cooldown";
  TapL();
  EXPECT_EQ(uses, 1) << "refused while it recharges";
}

}  // namespace
}  // namespace game::testing
