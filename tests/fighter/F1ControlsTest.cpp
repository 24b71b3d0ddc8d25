// The on-screen controls driving the human's fighter through real pointer presses: holding a
// direction, several fingers at once, the keyboard alongside the buttons, the stun lock-out,
// the off-hand button and the off-hand picture, and the control-side setting.
#include <gtest/gtest.h>

#include "F1Arena.h"
#include "fighter/Block.h"
#include "fighter/InputMovement.h"
#include "fighter/MovementController.h"
#include "fighter/PlayerMovement.h"
#include "platform/render/Screen.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "progression/GameData.h"

namespace game::testing {
namespace {

class F1ControlsTest : public F1Arena {
 protected:
  void SetUp() override {
    F1Arena::SetUp();
    GameData::SetCurrentOffHandId(3);
    Floor();
    human = &Spawn({0, 1});
    ui = &world->CreateObject("UIRoot");
    ui->Add<eng::UIRoot>();
    controls = &world->Instantiate("MovementControls", &ui->GetTransform());
    input = controls->Get<InputMovement>();
    Run(1);
  }
  eng::Vec2 Center(const char* button) const {
    return controls->Find(button)->Get<eng::UIWidget>()->WindowRect().Center();
  }
  void Press(int finger, const char* button) { eng::UIInput::PointerDown(finger, Center(button)); }
  void Release(int finger, const char* button) { eng::UIInput::PointerUp(finger, Center(button)); }
  float MoveX() const { return human->movement->moveDirection.x; }

  Player* human = nullptr;
  eng::Object* ui = nullptr;
  eng::Object* controls = nullptr;
  InputMovement* input = nullptr;
};

TEST_F(F1ControlsTest, HeldArrowsRunAndASecondFingerJumpsMeanwhile) {
  Press(1, "Left");
  Run(0.5f);
  EXPECT_EQ(MoveX(), -1);
  EXPECT_LT(human->Velocity().x, -2);
  Press(2, "Jump");
  Frame();
  EXPECT_GT(human->Velocity().y, 5);
  Release(2, "Jump");
  EXPECT_EQ(MoveX(), -1);
  // Rolling the thumb onto the other arrow keeps running, now the other way.
  Press(3, "Right");
  Release(1, "Left");
  Frame();
  EXPECT_EQ(MoveX(), 1);
  Release(3, "Right");
  Frame();
  EXPECT_EQ(MoveX(), 0);
}

TEST_F(F1ControlsTest, TheKeyboardSteersWhileNoArrowIsHeldAndAHeldArrowWins) {
  eng::Input::InjectKey("D", true);
  Frame();
  EXPECT_EQ(MoveX(), 1);
  Press(1, "Left");
  Frame();
  EXPECT_EQ(MoveX(), -1);
  Release(1, "Left");
  Frame();
  EXPECT_EQ(MoveX(), 1);
  eng::Input::InjectKey("D", false);
  Frame();
  EXPECT_EQ(MoveX(), 0);
}

TEST_F(F1ControlsTest, AStunnedFighterIgnoresTheButtonsButCanLetGoOfAttack) {
  Press(1, "Attack");
  EXPECT_TRUE(input->isAttackDown);
  human->movement->stunnedInput = true;
  Press(2, "Right");
  Frame();
  EXPECT_FALSE(input->isRightDown);
  EXPECT_EQ(MoveX(), 0);
  Release(1, "Attack");
  EXPECT_FALSE(input->isAttackDown);
  Press(3, "OffHand");
  EXPECT_FALSE(human->block->IsBlocking());
}

// The control-side setting moves the clusters, not what the buttons do: with the arrows on the
// right the actions sit on the left, each cluster in its own order; the setting changed while the
// controls are hidden (the pause) holds when they show again.
TEST_F(F1ControlsTest, TheControlSideSettingSwapsTheClustersAndTheButtonsActAsBefore) {
  const float middle = static_cast<float>(eng::Screen::Width()) / 2;
  for (const bool arrowsLeft : {false, true, false}) {
    SCOPED_TRACE(arrowsLeft ? "arrows left" : "arrows right");
    controls->SetActive(false);
    GameData::SetControlLeft(arrowsLeft);
    controls->SetActive(true);
    Frame();
    for (const char* arrow : {"Left", "Right"}) EXPECT_EQ(Center(arrow).x < middle, arrowsLeft) << arrow;
    for (const char* action : {"Jump", "Attack", "OffHand"}) EXPECT_EQ(Center(action).x > middle, arrowsLeft) << action;
    EXPECT_LT(Center("Left").x, Center("Right").x) << "the arrows keep their order";
    EXPECT_LT(Center("Attack").x, Center("Jump").x) << "the actions keep their order";
    // Each is kept from the edge it now sits by, so a wider screen moves it outward.
    for (const char* b : {"Left", "Right", "Jump", "Attack", "OffHand"})
      EXPECT_EQ(controls->Find(b)->Get<eng::UIWidget>()->anchor.x, Center(b).x < middle ? -1 : 1) << b;
    Press(1, "Left");
    Run(0.2f);
    EXPECT_EQ(MoveX(), -1);
    Release(1, "Left");
    Frame();
  }
}

TEST_F(F1ControlsTest, TheOffHandButtonOpensTheBlockWindowAndShowsTheEquippedOffHand) {
  auto* controller = controls->Get<MovementController>();
  ASSERT_NE(controller->blockImage, nullptr);
  EXPECT_EQ(controller->blockImage->sprite, controller->blockList[3]);
  ASSERT_TRUE(human->block->active);
  Press(1, "OffHand");
  Release(1, "OffHand");
  EXPECT_TRUE(human->block->IsBlocking());
  EXPECT_FALSE(human->block->active);
  EXPECT_EQ(human->block->counter, 0);
  // The window closes after 0.3 s of game time; the cooldown keeps the button dead.
  Run(0.4f);
  EXPECT_FALSE(human->block->IsBlocking());
  Press(1, "OffHand");
  Release(1, "OffHand");
  EXPECT_FALSE(human->block->IsBlocking());
}

}  // namespace
}  // namespace game::testing
