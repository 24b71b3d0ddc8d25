// The back and pause keys through the real scenes: Escape (and a phone's back button) taps the
// back button a finger could tap now, P pauses and resumes a match, and the pause's retreat asks
// before it throws the match away.
#include <gtest/gtest.h>

#include "../match/MatchTestWorld.h"
#include "match/Loading.h"
#include "platform/input/Input.h"
#include "progression/GameData.h"

namespace game::testing {
namespace {

// Feeds key events into whole scenes and reads the outcome from the UI: the current panel's name,
// the pausedByPlayer flag, whether the retreat question is up, and whether Loading is switching
// scenes. Keys go in through Tap, which runs two frames, so the checks after it see a state that
// has already reacted. Input state is shared by the whole process, which is why TearDown resets it
// before the world goes.
class BackKeyTest : public MatchTestWorld {
 protected:
  void TearDown() override {
    eng::Input::Reset();
    MatchTestWorld::TearDown();
  }
  // One press and release, a frame each, as the app feeds them.
  void Tap(const char* key) {
    // The release gets a frame of its own, so when a test taps the same key again it starts from
    // up and counts as a new press.
    for (const bool down : {true, false}) {
      eng::Input::BeginFrame();
      eng::Input::InjectKey(key, down);
      Frame();
    }
  }
  std::string Shown() const {
    // With no UI or no open panel this gives "(none)", so a comparison fails with a readable name
    // instead of following a null pointer.
    eng::Object* panel = Ui() ? Ui()->currentPanel.Get() : nullptr;
    return panel ? panel->name : "(none)";
  }
  bool ConfirmShown() const {
    eng::Object* o = world->FindByPath("UI/Panels/PanelPause/RetreatConfirm");
    // The parents count too: a question still switched on under a hidden pause panel reads as not
    // shown.
    return o && o->ActiveInHierarchy();
  }
  bool Leaving() const { return Loading::Instance() && Loading::Instance()->Switching(); }
};

TEST_F(BackKeyTest, EscapeAndPPauseAndResumeAMatchOverTheCardPickAndInARound) {
  for (const char* key : {"Escape", "AC Back", "P"}) {
    SCOPED_TRACE(key);
    OpenGame();
    ASSERT_EQ(Shown(), "PanelSelectCard");
    Tap(key);
    EXPECT_EQ(Shown(), "PanelPause");
    EXPECT_TRUE(Gc()->pausedByPlayer);
    Tap(key);
    EXPECT_EQ(Shown(), "PanelSelectCard") << "the key resumes and gives the card pick back";
    EXPECT_FALSE(Gc()->pausedByPlayer);

    PlayFirstRound();
    Tap(key);
    EXPECT_TRUE(Gc()->pausedByPlayer);
    Tap(key);
    EXPECT_FALSE(Gc()->pausedByPlayer);
  }
}

TEST_F(BackKeyTest, RetreatAsksFirstAndEscapeTakesTheQuestionBack) {
  OpenGame();
  PlayFirstRound();
  ASSERT_TRUE(Click("GameUI/BackButton"));
  ASSERT_TRUE(Click("UI/Panels/PanelPause/RetreatButton"));
  Frame();
  EXPECT_TRUE(ConfirmShown());
  EXPECT_FALSE(Leaving()) << "one tap must not end the match";
  std::string why;
  EXPECT_FALSE(eng::UIDriver::Click(*world, "UI/Panels/PanelPause/ResumeButton", &why))
      << "the question covers the pause's buttons";

  Tap("Escape");
  EXPECT_FALSE(ConfirmShown());
  EXPECT_EQ(Shown(), "PanelPause") << "Escape cancels the question, not the pause";
  EXPECT_FALSE(Leaving());

  ASSERT_TRUE(Click("UI/Panels/PanelPause/RetreatButton"));
  ASSERT_TRUE(Click("UI/Panels/PanelPause/RetreatConfirm/ConfirmRetreatButton"));
  EXPECT_TRUE(Leaving());
}

TEST_F(BackKeyTest, EscapeGoesBackOneScreenInTheMenusAndPDoesNothingThere) {
  // The clicks below need the main menu in front, so the new-day flag is cleared before the scene
  // loads.
  GameData::SetNewDayOpen(false);
  OpenScene(*world, "menu");
  Frame();
  const struct {
    const char* button;
    const char* opens;
  } cases[] = {
      {"UI/Panels/PanelMenu/ShopButton", "PanelShop"},
      {"UI/Panels/PanelMenu/SettingButton", "PanelMenuSetting"},
      {"UI/Panels/PanelMenu/CharacterButton", "PanelCharacter"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opens);
    ASSERT_TRUE(Click(c.button));
    Frame();
    ASSERT_EQ(Shown(), c.opens);
    Tap("P");
    EXPECT_EQ(Shown(), c.opens) << "P is the match's pause key only";
    Tap("Escape");
    EXPECT_EQ(Shown(), "PanelMenu");
  }
  Tap("Escape");
  EXPECT_EQ(Shown(), "PanelMenu") << "the main menu has no way back: nothing happens";
}

}  // namespace
}  // namespace game::testing
