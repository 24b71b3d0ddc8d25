// The pause over the panels of a match: it covers the card pick, the revive offer or the results
// without ending them, gives each back on resume, and a panel the match opens meanwhile waits
// under it. Every step goes through the buttons a player could press.
#include <gtest/gtest.h>

#include <vector>

#include "../match/MatchTestWorld.h"
#include "cards/CardInfo.h"
#include "fighter/Player.h"
#include "fighter/PlayerVelocity.h"
#include "menus/PanelContinue.h"
#include "menus/PanelEndGame.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "progression/GameData.h"

namespace game::testing {
namespace {

class PauseOverPanelsTest : public MatchTestWorld {
 protected:
  void Pause() {
    ASSERT_TRUE(Click("GameUI/BackButton"));
    ASSERT_NE(PanelNamed("PanelPause"), nullptr);
  }
  void Resume() { ASSERT_TRUE(Click("UI/Panels/PanelPause/ResumeButton")); }
  // Presses the button when a finger could reach it; false when none could.
  bool Reachable(const std::string& path) const { return eng::UIDriver::Click(*world, path, nullptr); }
  // The panel waiting under the pause, when it is the one named.
  eng::Object* CoveredNamed(const std::string& name) const {
    eng::Object* panel = Ui()->coveredPanel.Get();
    return panel && panel->name == name ? panel : nullptr;
  }
  std::string ReviveCount() const {
    eng::Object* panel = PanelNamed("PanelContinue");
    return panel ? panel->Get<PanelContinue>()->counterText->Text() : "(not shown)";
  }
  void LoseFirstRound() {
    PlayFirstRound();
    Kill(*Fighter(0), Fighter(1));
    ASSERT_GT(RunUntil(2, [&] { return PanelNamed("PanelContinue") != nullptr; }), 0);
  }
  bool ResultsShown(bool win) const {
    eng::Object* panel = PanelNamed("PanelEndgame");
    return panel && panel->Get<PanelEndGame>()->win == win;
  }
};

TEST_F(PauseOverPanelsTest, ResumingOverTheCardPickGivesItBackAndContinueStartsTheRound) {
  OpenGame();
  ASSERT_NE(PanelNamed("PanelSelectCard"), nullptr);
  Pause();
  EXPECT_NE(CoveredNamed("PanelSelectCard"), nullptr) << "covered, not destroyed";
  EXPECT_FALSE(Reachable("UI/Panels/PanelSelectCard/ContinueButton"));
  Run(2);
  Resume();
  ASSERT_NE(PanelNamed("PanelSelectCard"), nullptr);
  EXPECT_TRUE(Gc()->startGame);
  EXPECT_TRUE(Ui()->bgMask->ActiveSelf()) << "the card pick's backdrop comes back with it";
  EXPECT_FALSE(GameController::MovementControlsShown()) << "and so do its hidden controls";
  BeginFirstRound();
  Run(2.1f);
  EXPECT_FALSE(Gc()->GameTimeStopped());
  for (Player* p : Roster()->Live()) EXPECT_TRUE(p->isPlaying && p->playerVel->simulated) << p->playerID;
}

TEST_F(PauseOverPanelsTest, ThePauseHoldsTheReviveCountAndTheOfferGoesOnAfterIt) {
  OpenGame();
  LoseFirstRound();
  Run(1.5f);
  ASSERT_EQ(ReviveCount(), "4");
  Pause();
  Run(10);
  EXPECT_NE(CoveredNamed("PanelContinue"), nullptr);
  EXPECT_FALSE(Gc()->MatchOver()) << "the offer never runs out under the pause";
  EXPECT_TRUE(GameData::CanWatchRevive());
  Resume();
  EXPECT_EQ(ReviveCount(), "4") << "the count goes on from where it stood";
  for (Player* p : Roster()->Live()) EXPECT_FALSE(p->playerVel->simulated) << "still frozen by the offer";
  EXPECT_NEAR(RunUntil(6, [&] { return Gc()->MatchOver(); }), 4, 0.05f);
  EXPECT_GT(RunUntil(4, [&] { return ResultsShown(false); }), 0) << "the match ends as lost";
}

TEST_F(PauseOverPanelsTest, ResumingOverTheResultsGivesThemBackAndTheirButtonsStillLeadOn) {
  OpenGame();
  PlayFirstRound();
  Kill(*Fighter(1), Fighter(0));
  Kill(*Fighter(2), Fighter(0));
  ASSERT_GT(RunUntil(5, [&] { return ResultsShown(true); }), 0);
  Pause();
  EXPECT_FALSE(Reachable("UI/Panels/PanelEndgame/ContinueButton"));
  Run(1);
  Resume();
  ASSERT_TRUE(ResultsShown(true));
  ASSERT_TRUE(Click("UI/Panels/PanelEndgame/ContinueButton"));
  // The next match: a fresh controller whose card pick is open.
  EXPECT_GT(RunUntil(5, [&] { return Gc() && Gc()->startGame && PanelNamed("PanelSelectCard") != nullptr; }), 0);
}

TEST_F(PauseOverPanelsTest, ResultsDueDuringThePauseWaitUnderItUntilResume) {
  OpenGame();
  LoseFirstRound();
  ASSERT_TRUE(Click("UI/Panels/PanelContinue/NoTksButton"));
  Run(1);
  Pause();
  Run(3);
  EXPECT_NE(PanelNamed("PanelPause"), nullptr) << "the results opened under the pause, not in its place";
  EXPECT_NE(CoveredNamed("PanelEndgame"), nullptr);
  Resume();
  EXPECT_TRUE(ResultsShown(false));
}

TEST_F(PauseOverPanelsTest, AResumeDuringTheMapChangeLeavesTheMatchHeldUntilTheNextCountdown) {
  GameData::SetMatchLevel(2);
  OpenGame();
  PlayFirstRound();
  Kill(*Fighter(1), Fighter(0));
  Kill(*Fighter(2), Fighter(0));
  Run(1);
  Pause();  // in the won round's taunt, before the map leaves
  Run(1.5f);
  ASSERT_TRUE(Gc()->gamePaused) << "the map change holds the match under the pause too";
  Resume();
  EXPECT_TRUE(Gc()->GameTimeStopped()) << "resuming gives back the map change's hold, not a running match";
  ASSERT_GT(RunUntil(6, [&] { return PanelNamed("PanelSelectCard") != nullptr; }), 0);
  EXPECT_TRUE(Gc()->GameTimeStopped());
  PickFirstCard();
  ASSERT_TRUE(Click("UI/Panels/PanelSelectCard/ContinueButton"));
  Run(2.05f);
  EXPECT_FALSE(Gc()->GameTimeStopped());
}

TEST_F(PauseOverPanelsTest, BackResumesTheMatchAndThePauseShowsThePickedCards) {
  OpenGame();
  PlayFirstRound();
  // The free pick before the first round, and one more as a later panel would add it.
  ASSERT_EQ(Gc()->cardImageList.size(), 1u);
  Gc()->cardImageList.push_back(static_cast<int>(CardInfo::Giant));
  Pause();
  eng::Object* cards = world->FindByPath("UI/Panels/PanelPause/Cards");
  ASSERT_NE(cards, nullptr);
  EXPECT_EQ(cards->GetTransform().Children().size(), 2u);
  EXPECT_TRUE(Gc()->pausedByPlayer);
  ASSERT_TRUE(Click("UI/Panels/PanelPause/BackButton"));
  EXPECT_FALSE(Gc()->pausedByPlayer) << "back is the way back into the match";
  EXPECT_EQ(PanelNamed("PanelPause"), nullptr);
  EXPECT_EQ(PanelNamed("PanelMenu"), nullptr) << "the main menu never opens over a match";
  EXPECT_TRUE(GameController::MovementControlsShown());
}

// A long match at a high level picks up to three cards a round for ten rounds; every one of them
// must stay readable on the pause screen, inside its frame and clear of its buttons.
TEST_F(PauseOverPanelsTest, ThePickedCardsStayInsideThePauseFrameClearOfItsButtonsHoweverManyThereAre) {
  OpenGame();
  PlayFirstRound();
  for (const size_t count : {1u, 8u, 10u, 16u, 30u}) {
    SCOPED_TRACE(count);
    Gc()->cardImageList.assign(count, static_cast<int>(CardInfo::Giant));
    Pause();
    eng::Object* pause = PanelNamed("PanelPause");
    eng::Object* cards = world->FindByPath("UI/Panels/PanelPause/Cards");
    ASSERT_NE(cards, nullptr);
    ASSERT_EQ(cards->GetTransform().Children().size(), count);
    const eng::Rect frame = pause->Find("Frame")->Get<eng::UIWidget>()->WindowRect();
    std::vector<eng::Rect> controls;
    for (const char* name :
         {"ResumeButton", "RetreatButton", "BackButton", "SoundButton", "MusicButton", "ControlButton"})
      controls.push_back(pause->Find(name)->Get<eng::UIWidget>()->WindowRect());
    std::vector<eng::Rect> backs;
    for (eng::Transform* card : cards->GetTransform().Children()) {
      const eng::Rect r = card->GetObject().Find("Back")->Get<eng::UIWidget>()->WindowRect();
      EXPECT_TRUE(frame.Contains(r.Min()) && frame.Contains(r.Max())) << card->GetObject().name << " leaves the frame";
      for (const eng::Rect& c : controls) EXPECT_FALSE(r.Overlaps(c)) << card->GetObject().name << " covers a button";
      for (const eng::Rect& other : backs) EXPECT_FALSE(r.Overlaps(other)) << card->GetObject().name;
      EXPECT_GE(r.h, 30.f) << "still a card one can make out";
      backs.push_back(r);
    }
    Resume();
  }
}

}  // namespace
}  // namespace game::testing
