// What a decided match pays: written in the frame the match is decided (with the raised match
// level, so in the same save commit), shown by the results without paying again, kept by every
// way out of the taunt (a retreat from the pause, a resume), and the gold video adds its multiple
// on top. Every step goes through the buttons a player could press.
#include <gtest/gtest.h>

#include <ostream>

#include "MatchTestWorld.h"
#include "menus/PanelEndGame.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "progression/GameData.h"

namespace game::testing {
namespace {

struct DecidedCase {
  const char* name;
  bool win;
  int matchLevel;  // after the match
  int gold, exp;   // what the match pays on a fresh save (no talents)
};

void PrintTo(const DecidedCase& c, std::ostream* os) { *os << c.name; }

class MatchRewardTest : public MatchTestWorld, public ::testing::WithParamInterface<DecidedCase> {
 protected:
  void SetUp() override {
    MatchTestWorld::SetUp();
    GameData::SetGold(0);
    AddMissionPool();
    OpenGame();
    ads = &InstallFakeAds();
    PlayFirstRound();
  }
  // The match at level 1 decided by the case: both computer fighters killed by the human (2
  // kills), or the human killed with the revive offer already spent.
  void Decide(bool win) {
    if (win) {
      Kill(*Fighter(1), Fighter(0));
      Kill(*Fighter(2), Fighter(0));
    } else {
      GameData::SetCanWatchRevive(false);
      Kill(*Fighter(0), Fighter(1));
    }
    ASSERT_TRUE(Gc()->MatchOver());
  }
  void Pause() {
    ASSERT_TRUE(Click("GameUI/BackButton"));
    ASSERT_NE(PanelNamed("PanelPause"), nullptr);
  }
  // 撤退, and its confirm where the pause asks first.
  void Retreat() {
    ASSERT_TRUE(Click("UI/Panels/PanelPause/RetreatButton"));
    eng::UIDriver::Click(*world, "UI/Panels/PanelPause/RetreatConfirm/ConfirmRetreatButton", nullptr);
  }
  PanelEndGame* Results() const {
    eng::Object* panel = PanelNamed("PanelEndgame");
    return panel ? panel->Get<PanelEndGame>() : nullptr;
  }
  FakeAds* ads = nullptr;
};

TEST_P(MatchRewardTest, TheMatchPaysInTheFrameItIsDecidedAndTheResultsOnlyShowIt) {
  const DecidedCase& c = GetParam();
  Decide(c.win);
  // No frame has run since the deciding death: the level and the reward are written together.
  EXPECT_EQ(GameData::MatchLevel(), c.matchLevel);
  EXPECT_EQ(GameData::Gold(), c.gold);
  EXPECT_FLOAT_EQ(GameData::CurrentExp(), static_cast<float>(c.exp));

  ASSERT_GT(RunUntil(5, [&] { return Results() != nullptr; }), 0);
  Frame();  // its set-up
  PanelEndGame& end = *Results();
  EXPECT_EQ(end.goldReward->Text(), std::string("+").append(std::to_string(c.gold)));
  EXPECT_EQ(end.expRewardText->Text(), std::string("经验: +").append(std::to_string(c.exp)));
  ASSERT_GT(RunUntil(3, [&] { return !end.updateExp; }), 0);
  EXPECT_FLOAT_EQ(end.currentExp, static_cast<float>(c.exp)) << "the bar counts up from where the player stood";
  EXPECT_EQ(GameData::Gold(), c.gold) << "the results pay nothing a second time";
  EXPECT_FLOAT_EQ(GameData::CurrentExp(), static_cast<float>(c.exp));

  // The gold video adds its multiple on top of what was paid.
  ASSERT_TRUE(Click("UI/Panels/PanelEndgame/WatchX2Button"));
  ads->Complete();
  Frame();
  EXPECT_EQ(GameData::Gold(), c.gold * (1 + end.tmp));
}

TEST_P(MatchRewardTest, ARetreatFromThePauseDuringTheTauntKeepsWhatTheMatchPaid) {
  const DecidedCase& c = GetParam();
  Decide(c.win);
  Run(1);
  Pause();
  Retreat();
  ASSERT_GT(RunUntil(5, [&] { return world->ActiveScene() == "menu"; }), 0);
  Run(1);
  EXPECT_EQ(GameData::MatchLevel(), c.matchLevel);
  EXPECT_EQ(GameData::Gold(), c.gold);
  EXPECT_FLOAT_EQ(GameData::CurrentExp(), static_cast<float>(c.exp));
}

TEST_P(MatchRewardTest, APauseOverTheTauntHoldsTheResultsBackAndTheyStillPayOnce) {
  const DecidedCase& c = GetParam();
  Decide(c.win);
  Run(1);
  Pause();
  Run(4);
  EXPECT_NE(PanelNamed("PanelPause"), nullptr);
  ASSERT_TRUE(Click("UI/Panels/PanelPause/ResumeButton"));
  ASSERT_NE(Results(), nullptr) << "the results waited under the pause";
  EXPECT_EQ(Results()->win, c.win);
  Run(3);
  EXPECT_EQ(GameData::Gold(), c.gold);
  EXPECT_FLOAT_EQ(GameData::CurrentExp(), static_cast<float>(c.exp));
}

// Won at level 1 with two kills, paid at the raised level 2: gold 2500 × 1.1 = 2750, experience
// 250 × 1.09 = 272.5, to the even 272. Lost at level 1 without a kill: 300 and 100.
INSTANTIATE_TEST_SUITE_P(Outcomes, MatchRewardTest,
                         ::testing::Values(DecidedCase{"Won", true, 2, 2750, 272},
                                           DecidedCase{"Lost", false, 1, 300, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing
