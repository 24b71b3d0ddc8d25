// How rounds and matches end: a won round leads through the taunt and the map change to the
// next card pick, the last won round to the results, a loss first to the revive offer; and
// only the first outcome counts when the human and the last computer fighter fall together.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "MatchTestWorld.h"
#include "ai/PlayerAI.h"
#include "cards/CardTemplates.h"
#include "fighter/CharacterSkinHandler.h"
#include "fighter/CharacterStats.h"
#include "fighter/HealthHandler.h"
#include "fighter/Player.h"
#include "fighter/SpawnPoint.h"
#include "match/MapController.h"
#include "menus/CoinUi.h"
#include "menus/PanelEndGame.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/UIFilledSprite.h"
#include "platform/ui/UILabel.h"
#include "progression/GameData.h"

namespace game::testing {
namespace {

class MatchOutcomeTest : public MatchTestWorld {
 protected:
  void KillComputers() {
    Kill(*Fighter(1), Fighter(0));
    Kill(*Fighter(2), Fighter(0));
  }
  eng::UILabel& Taunt() const { return *Gc()->endRoundText.Get(); }
  bool TauntFrom(const auto& list) const {
    return Taunt().GetObject().ActiveSelf() && std::find(list.begin(), list.end(), Taunt().Text()) != list.end();
  }
  float FillAmount() const { return Gc()->levelFill->FillAmount(); }
  // Runs frames for `seconds`, noting every panel the switcher opens, in order.
  std::vector<std::string> WatchPanels(float seconds) {
    std::vector<std::string> opened;
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
      eng::Object* now = Ui()->currentPanel.Get();
      if (now && !seen.Is(now)) opened.push_back(now->name);
      seen = now;
      Frame();
    }
    return opened;
  }
  // The animation a fighter's face plays now.
  std::string Face(int id) const { return Fighter(id)->skinHandler->faceAnim->CurrentAnimation(); }
  bool ResultsShowWin(bool win) const {
    eng::Object* panel = PanelNamed("PanelEndgame");
    return panel && panel->Get<PanelEndGame>()->win == win;
  }
  eng::Ref<eng::Object> seen;
};

TEST_F(MatchOutcomeTest, WinningTheOnlyRoundAtLevelOneRaisesTheLevelAndShowsResultsAfterTheTaunt) {
  AddMissionPool();
  OpenGame();
  ASSERT_EQ(GameController::TotalRound(), 1);
  PlayFirstRound();
  EXPECT_FALSE(CoinUi::Find()->currencyParent->ActiveSelf()) << "hidden while the match runs";
  KillComputers();

  EXPECT_TRUE(Gc()->MatchOver());
  EXPECT_EQ(GameData::MatchLevel(), 2);
  EXPECT_EQ(GameData::RoundLevel(), 2);
  EXPECT_FLOAT_EQ(FillAmount(), 1);
  EXPECT_TRUE(TauntFrom(Gc()->winTextList));
  EXPECT_EQ(Progress(DailyMissionType::WinMatch), 1);
  EXPECT_EQ(Progress(DailyMissionType::WinRound), 0);
  EXPECT_EQ(GameController::PlayerKillCount(), 2);

  const float shown = RunUntil(5, [&] { return PanelNamed("PanelEndgame") != nullptr; });
  EXPECT_NEAR(shown, 3, 0.05f);
  EXPECT_TRUE(ResultsShowWin(true));
  EXPECT_FALSE(Taunt().GetObject().ActiveSelf());
  EXPECT_TRUE(CoinUi::Find()->currencyParent->ActiveSelf()) << "the currency display returns at the match end";
}

TEST_F(MatchOutcomeTest, AWonRoundWithRoundsLeftChangesTheMapAndOpensTheNextCardPick) {
  AddMissionPool();
  GameData::SetMatchLevel(2);
  OpenGame();
  PlayFirstRound();
  // A card that leaves the body alone, so the health checked below is the skin's.
  Gc()->cards = {CardTemplates::TemplateName(CardInfo::Bounce)};
  const int firstMap = MapController::CurrentMapId();
  KillComputers();

  EXPECT_FALSE(Gc()->MatchOver());
  EXPECT_EQ(GameData::RoundLevel(), 2);
  EXPECT_FLOAT_EQ(FillAmount(), 0.5f);
  EXPECT_TRUE(TauntFrom(Gc()->winTextList));
  EXPECT_EQ(Progress(DailyMissionType::WinRound), 1);
  EXPECT_EQ(Progress(DailyMissionType::WinMatch), 0);
  EXPECT_EQ(Face(0), "win") << "the winner cheers through the taunt";

  // The taunt stands for 2 s of engine time, then the match freezes and the map leaves.
  Run(1.9f);
  EXPECT_FALSE(Gc()->gamePaused);
  EXPECT_TRUE(Taunt().GetObject().ActiveSelf());
  Run(0.2f);
  EXPECT_TRUE(Gc()->gamePaused);
  EXPECT_FALSE(Taunt().GetObject().ActiveSelf());

  ASSERT_GT(RunUntil(5, [&] { return PanelNamed("PanelSelectCard") != nullptr; }), 0);
  EXPECT_NE(MapController::CurrentMapId(), firstMap);
  for (Player* p : Roster()->GetPlayersNotInID(0, false))
    EXPECT_FALSE(p->GetObject().Get<PlayerAI>()->enableMovement) << "held until the next countdown ends";
  const auto spawns = MapController::Find()->GetSpawnPoints();
  ASSERT_GE(spawns.size(), 3u);
  // Every fighter, the human too, is carried to its point on the new map. A map with few sliding
  // pieces arrives before the glide has ended: the card panel opens over its last moments.
  ASSERT_EQ(Roster()->Live().size(), 3u);
  ASSERT_GE(RunUntil(2,
                     [&] {
                       for (Player* p : Roster()->Live())
                         if (p->GetObject().Get<eng::TweenPosition>()->IsPlaying()) return false;
                       return true;
                     }),
            0)
      << "the glide to the spawn points never ended";
  for (Player* p : Roster()->Live()) {
    EXPECT_FALSE(p->dead) << "fighter " << p->playerID << " is revived for the next round";
    EXPECT_FLOAT_EQ(p->health, p->maxHealth) << "fighter " << p->playerID;
    // A computer fighter's health is made from the skin it wears now, not the one before.
    if (p->AI) {
      EXPECT_FLOAT_EQ(p->maxHealth, CharacterStats::Health(p->skinHandler->skin, p->level, 0, 0));
    }
    const eng::Vec3 at = p->GetTransform().Position(), want = spawns[p->playerID]->localStartPos();
    // Released on arrival, the legs' spring settles them a little off the exact point.
    EXPECT_NEAR(at.x, want.x, 0.25f) << "fighter " << p->playerID;
    EXPECT_NEAR(at.y, want.y, 0.25f) << "fighter " << p->playerID;
  }

  // Later rounds start straight from the card panel: no map transition before the countdown.
  PickFirstCard();
  ASSERT_TRUE(Click("UI/Panels/PanelSelectCard/ContinueButton"));
  EXPECT_TRUE(Gc()->countDownText->GetObject().ActiveSelf());
  EXPECT_EQ(Gc()->countDownText->Text(), "3");
  for (int id : {0, 1, 2}) EXPECT_EQ(Face(id), "idle") << "a new round calms fighter " << id;
  Run(2.05f);
  EXPECT_FALSE(Gc()->gamePaused);
  EXPECT_TRUE(Fighter(1)->isPlaying);
  Run(0.5f);
  EXPECT_TRUE(Fighter(1)->GetObject().Get<PlayerAI>()->enableMovement);

  KillComputers();
  EXPECT_TRUE(Gc()->MatchOver());
  EXPECT_FLOAT_EQ(FillAmount(), 1);
  EXPECT_EQ(GameData::MatchLevel(), 3);
  EXPECT_EQ(Progress(DailyMissionType::WinRound), 1);
  EXPECT_EQ(Progress(DailyMissionType::WinMatch), 1);
  EXPECT_NEAR(RunUntil(5, [&] { return PanelNamed("PanelEndgame") != nullptr; }), 3, 0.05f);
  EXPECT_TRUE(ResultsShowWin(true));
}

TEST_F(MatchOutcomeTest, LosingWithTheOfferWaitsForTheSlowMotionFactorThenDecliningShowsTheLoseTaunt) {
  OpenGame();
  PlayFirstRound();
  Kill(*Fighter(0), Fighter(1));
  EXPECT_FLOAT_EQ(TimeHandler::Instance()->gameOverTime, 0.25f);
  EXPECT_FALSE(Gc()->MatchOver());
  EXPECT_FALSE(Taunt().GetObject().ActiveSelf());

  const float offered = RunUntil(2, [&] { return PanelNamed("PanelContinue") != nullptr; });
  EXPECT_GT(offered, 0.2f);
  EXPECT_LT(offered, 0.3f);

  ASSERT_TRUE(Click("UI/Panels/PanelContinue/NoTksButton"));
  EXPECT_TRUE(Gc()->MatchOver());
  EXPECT_FALSE(GameData::CanWatchRevive());
  EXPECT_TRUE(TauntFrom(Gc()->loseTextList));
  EXPECT_EQ(Face(0), "idle");
  EXPECT_EQ(Face(1), "win");
  EXPECT_EQ(Face(2), "win");
  EXPECT_NEAR(RunUntil(5, [&] { return PanelNamed("PanelEndgame") != nullptr; }), 3, 0.05f);
  EXPECT_TRUE(ResultsShowWin(false));
  EXPECT_EQ(GameData::MatchLevel(), 1);
}

struct SameFrameCase {
  const char* name;
  bool offer;       // the revive offer still open when they fall
  bool humanFirst;  // whose death is handled first within the frame
  std::vector<std::string> panels;
  bool win;
  int matchLevel;
};

void PrintTo(const SameFrameCase& c, std::ostream* os) { *os << c.name; }

class SameFrameDeathTest : public MatchOutcomeTest, public ::testing::WithParamInterface<SameFrameCase> {};

TEST_P(SameFrameDeathTest, OnlyTheFirstOutcomeCounts) {
  const SameFrameCase& c = GetParam();
  OpenGame();
  PlayFirstRound();
  GameData::SetCanWatchRevive(c.offer);
  if (c.humanFirst) Kill(*Fighter(0), Fighter(1));
  KillComputers();
  // A won round makes everyone immune to hits, so the death itself is what must be absorbed.
  if (!c.humanFirst) Fighter(0)->healthHandler->Die({0, 1}, Fighter(1));
  ASSERT_TRUE(Fighter(0)->dead);

  EXPECT_TRUE(Gc()->MatchOver());
  EXPECT_EQ(GameData::MatchLevel(), c.matchLevel);
  EXPECT_TRUE(c.win ? TauntFrom(Gc()->winTextList) : TauntFrom(Gc()->loseTextList));
  EXPECT_EQ(WatchPanels(10), c.panels);
  EXPECT_TRUE(ResultsShowWin(c.win));
}

INSTANTIATE_TEST_SUITE_P(
    Orders, SameFrameDeathTest,
    ::testing::Values(SameFrameCase{"ComputerFirst", true, false, {"PanelEndgame"}, true, 2},
                      SameFrameCase{"ComputerFirstOfferSpent", false, false, {"PanelEndgame"}, true, 2},
                      SameFrameCase{"HumanFirstOfferSpent", false, true, {"PanelEndgame"}, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchOutcomeTest, AKillingHitOnTheHumanInTheFrameTheRoundIsWonIsIgnored) {
  GameData::SetMatchLevel(2);
  OpenGame();
  PlayFirstRound();
  KillComputers();
  Kill(*Fighter(0), Fighter(1));
  EXPECT_FALSE(Fighter(0)->dead) << "everyone is immune once the round is won";
  EXPECT_EQ(WatchPanels(6), std::vector<std::string>{"PanelSelectCard"});
  EXPECT_TRUE(GameData::CanWatchRevive());
}

TEST_F(MatchOutcomeTest, AHumanKilledOutrightAfterAWonRoundIsRevivedByTheMapChange) {
  GameData::SetMatchLevel(2);
  OpenGame();
  PlayFirstRound();
  KillComputers();
  Fighter(0)->healthHandler->Die({0, 1}, Fighter(1));  // past the immunity, as only a direct kill can be
  EXPECT_EQ(WatchPanels(6), std::vector<std::string>{"PanelSelectCard"}) << "no revive offer mid-transition";
  EXPECT_FALSE(Fighter(0)->dead);
  EXPECT_TRUE(GameData::CanWatchRevive());
  EXPECT_FALSE(Gc()->MatchOver());
}

TEST_F(MatchOutcomeTest, HumanFallingFirstWithTheOfferOpenLeavesTheChoiceToTheRevivePanel) {
  OpenGame();
  PlayFirstRound();
  Kill(*Fighter(0), Fighter(1));
  KillComputers();
  EXPECT_FALSE(Gc()->MatchOver());
  EXPECT_EQ(GameData::RoundLevel(), 1) << "the round is not counted while the loss waits on the offer";
  EXPECT_EQ(GameData::MatchLevel(), 1);

  ASSERT_GT(RunUntil(2, [&] { return PanelNamed("PanelContinue") != nullptr; }), 0);
  ASSERT_TRUE(Click("UI/Panels/PanelContinue/NoTksButton"));
  EXPECT_EQ(WatchPanels(10), std::vector<std::string>{"PanelEndgame"});
  EXPECT_TRUE(ResultsShowWin(false));
  EXPECT_EQ(GameData::MatchLevel(), 1);
}

TEST_F(MatchOutcomeTest, ARevivedHumanWhoseOpponentsFellMeanwhileStillWinsTheRound) {
  OpenGame();
  FakeAds& ads = InstallFakeAds();
  PlayFirstRound();
  Kill(*Fighter(0), Fighter(1));
  KillComputers();
  ASSERT_GT(RunUntil(2, [&] { return PanelNamed("PanelContinue") != nullptr; }), 0);
  ASSERT_TRUE(Click("UI/Panels/PanelContinue/RevivalButton"));
  ads.Complete();
  Frame();
  ASSERT_EQ(PanelNamed("PanelContinue"), nullptr);

  // Every computer fighter is down, so the round cannot go on: it must be counted as won.
  EXPECT_EQ(WatchPanels(10), std::vector<std::string>{"PanelEndgame"});
  EXPECT_TRUE(ResultsShowWin(true));
  EXPECT_EQ(GameData::MatchLevel(), 2);
}

}  // namespace
}  // namespace game::testing
