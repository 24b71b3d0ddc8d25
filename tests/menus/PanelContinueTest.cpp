// The revive offer: the arena freezes while 5, 4, 3, 2, 1 count down a second each, the match
// is lost when the count runs out, and only a rewarded video watched to the end revives.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "../match/MatchTestWorld.h"
#include "fighter/HealthHandler.h"
#include "fighter/MovementController.h"
#include "fighter/Player.h"
#include "fighter/PlayerVelocity.h"
#include "menus/PanelContinue.h"
#include "menus/PanelEndGame.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"
#include "progression/GameData.h"
#include "services/HouseAd.h"
#include "services/HouseAdService.h"
#include "services/ScriptedAdService.h"

namespace eng {
// How ctest and a failure name a row: by the answer, not the bytes of the enumeration.
static void PrintTo(AdsAnswer a, std::ostream* os) {
  *os << (a == AdsAnswer::Complete ? "Complete" : a == AdsAnswer::Close ? "Close" : "Fail");
}
}  // namespace eng

namespace game::testing {
namespace {

// Fixture for the revive offer in a running match. OpenOffer must be called first in every test:
// it installs the fake ads and sets the zero from which AdvanceTo measures.
class PanelContinueTest : public MatchTestWorld {
 protected:
  // A fought round in which the human has just fallen and the offer has opened.
  void OpenOffer() {
    // The human has to fall after a fought round, killed by fighter 1, for the offer to open. The
    // panel appears some frames after the kill, so the wait allows up to two seconds, and the
    // clock starts only once the panel is there.
    AddMissionPool();
    OpenGame();
    ads = &InstallFakeAds();
    PlayFirstRound();
    Kill(*Fighter(0), Fighter(1));
    ASSERT_GT(RunUntil(2, [&] { return PanelNamed("PanelContinue") != nullptr; }), 0);
    offerOpened = eng::Time::unscaledTime;
  }
  // The argument is a time since the offer opened, not a duration: AdvanceTo(1.5f) followed by
  // AdvanceTo(2.5f) runs one more second. A time already passed runs no frame. Unscaled time is
  // used, so the game's time scale does not affect it.
  void AdvanceTo(float seconds) {
    while (eng::Time::unscaledTime - offerOpened < seconds) Frame();
  }
  // A closed panel gives "(closed)", which matches no count, so a check on a number fails clearly
  // if the offer has gone.
  std::string Counter() const {
    eng::Object* panel = PanelNamed("PanelContinue");
    return panel ? panel->Get<PanelContinue>()->counterText->Text() : "(closed)";
  }
  bool ControlsShown() const { return world->FindObjectOfType<MovementController>(true)->movementGo->ActiveSelf(); }
  // All four must hold: body not simulated, body kinematic, main collider off, damage refused.
  static bool Frozen(const Player& p) {
    return !p.playerVel->simulated && p.playerVel->isKinematic && !p.mainCol->Enabled() &&
           !p.healthHandler->canTakeDamage;
  }
  // This is the opposite of each of Frozen's four conditions, not just !Frozen. A fighter released
  // only in part, say with its collider still off, passes neither.
  static bool Released(const Player& p) {
    return p.playerVel->simulated && !p.playerVel->isKinematic && p.mainCol->Enabled() &&
           p.healthHandler->canTakeDamage;
  }
  // Any entry of the list is accepted, so the check does not depend on which taunt was picked.
  bool LoseTauntShown() const {
    const eng::UILabel& t = *Gc()->endRoundText.Get();
    const auto& list = Gc()->loseTextList;
    return t.GetObject().ActiveSelf() && std::find(list.begin(), list.end(), t.Text()) != list.end();
  }
  // Needs the results panel to be open and to report a defeat; a closed panel counts as not shown.
  bool LostResultsShown() const {
    eng::Object* panel = PanelNamed("PanelEndgame");
    return panel && !panel->Get<PanelEndGame>()->win;
  }

  bool RevivalButtonEnabled() const {
    eng::Object* panel = PanelNamed("PanelContinue");
    return panel && panel->Get<PanelContinue>()->revivalButton->isEnabled;
  }

  // Null until OpenOffer runs. Tests that put another ad service in place do not use it
  // afterwards.
  FakeAds* ads = nullptr;
  double offerOpened = 0;
};

// The count runs 1.5 s, stands still for the 3 s of the video, then goes on. "4" therefore ends at
// 5 s instead of 2 s, and the match is lost at 5 + 3 = 8 s instead of 5 s.
TEST_F(PanelContinueTest, TheCountStandsStillWhileItsVideoIsPendingAndOneRequestAtATime) {
  OpenOffer();
  AdvanceTo(1.5f);
  ASSERT_EQ(Counter(), "4");
  ASSERT_TRUE(Click("UI/Panels/PanelContinue/RevivalButton"));
  EXPECT_FALSE(RevivalButtonEnabled());
  // The disabled button refuses the click. The handler is then called directly, past the button,
  // to show that it also refuses a second request by itself.
  EXPECT_FALSE(eng::UIDriver::Click(*world, "UI/Panels/PanelContinue/RevivalButton"));
  PanelNamed("PanelContinue")->Get<PanelContinue>()->OnRevivalButton();
  EXPECT_EQ(ads->rewardedRequests, 1) << "one pending request per button";
  AdvanceTo(4.5f);
  EXPECT_EQ(Counter(), "4") << "the video's seconds are not the offer's";
  // Abandoning ends the request without a reward, and after a frame the button can be pressed
  // again.
  ads->Abandon();
  Frame();
  EXPECT_TRUE(RevivalButtonEnabled());
  // Half a second of "4" was left when the video started.
  AdvanceTo(4.95f);
  EXPECT_EQ(Counter(), "4");
  AdvanceTo(5.05f);
  EXPECT_EQ(Counter(), "3");
  AdvanceTo(7.95f);
  EXPECT_FALSE(Gc()->MatchOver());
  AdvanceTo(8.05f);
  EXPECT_TRUE(Gc()->MatchOver());
  EXPECT_TRUE(Fighter(0)->dead);
}

TEST_F(PanelContinueTest, AVideoCompletedAfterTheOfferWasDeclinedRevivesNoOne) {
  OpenOffer();
  ASSERT_TRUE(Click("UI/Panels/PanelContinue/RevivalButton"));
  // The offer is declined while its video is still pending, so the completion below reaches a
  // panel that has already given its answer.
  ASSERT_TRUE(Click("UI/Panels/PanelContinue/NoTksButton"));
  EXPECT_TRUE(Gc()->MatchOver());
  ads->Complete();
  // A second is left for a late revive to show itself before the fighter is checked.
  Run(1);
  EXPECT_TRUE(Fighter(0)->dead);
  // Declining spends the offer too, although no reward was paid and no mission progress was made.
  EXPECT_FALSE(GameData::CanWatchRevive());
  EXPECT_EQ(Progress(DailyMissionType::WatchRewardedVideo), 0);
  EXPECT_TRUE(LoseTauntShown());
}

TEST_F(PanelContinueTest, TheHouseVideoWatchedToItsEndRevivesOnce) {
  OpenOffer();
  // The real house service replaces the fake one, so here the video runs on its own time and
  // nobody calls Complete. While it plays, its object "HouseAd" is in the world.
  TalvoBridge::Find()->SetAdService(std::make_unique<HouseAdService>(*world));
  ASSERT_TRUE(Click("UI/Panels/PanelContinue/RevivalButton"));
  ASSERT_NE(world->FindByName("HouseAd"), nullptr);
  // The button was pressed as soon as the offer opened, so the video's length can be measured on
  // the offer's clock. The samples lie just before and just after its end.
  AdvanceTo(HouseAdService::kRewardedSeconds - 0.1f);
  EXPECT_EQ(Counter(), "5") << "the offer outlasts its own video";
  AdvanceTo(HouseAdService::kRewardedSeconds + 0.2f);
  EXPECT_EQ(world->FindByName("HouseAd"), nullptr);
  EXPECT_EQ(PanelNamed("PanelContinue"), nullptr);
  EXPECT_FALSE(GameData::CanWatchRevive());
  EXPECT_EQ(Progress(DailyMissionType::WatchRewardedVideo), 1);
  // Time runs on to make sure that the revive lasts and that no leftover count ends the match.
  AdvanceTo(11);
  EXPECT_FALSE(Fighter(0)->dead);
  EXPECT_FALSE(Gc()->MatchOver());
}

TEST_F(PanelContinueTest, TheOfferFreezesTheArenaAndLosesTheMatchWhenTheCountRunsOut) {
  OpenOffer();
  EXPECT_FALSE(ControlsShown());
  for (Player* p : Roster()->Live()) EXPECT_TRUE(Frozen(*p)) << "fighter " << p->playerID;
  EXPECT_FALSE(Gc()->gamePaused) << "the panel freezes the fighters, not the game clock";

  struct Step {
    float at;
    const char* shown;
  };
  // Samples lie just before and after the second marks. "5" is shown for the whole first second
  // and "1" for the fifth, so the count ends at 5 s without showing a zero.
  for (const Step& s : {Step{0.1f, "5"}, Step{0.95f, "5"}, Step{1.05f, "4"}, Step{2.05f, "3"}, Step{3.05f, "2"},
                        Step{4.05f, "1"}, Step{4.95f, "1"}}) {
    AdvanceTo(s.at);
    EXPECT_EQ(Counter(), s.shown) << "at " << s.at;
    EXPECT_FALSE(Gc()->MatchOver()) << "at " << s.at;
  }
  AdvanceTo(5.05f);
  EXPECT_EQ(PanelNamed("PanelContinue"), nullptr);
  EXPECT_TRUE(Gc()->MatchOver());
  EXPECT_FALSE(GameData::CanWatchRevive());
  EXPECT_TRUE(LoseTauntShown());
  // The results follow the taunt three seconds after the loss at 5 s, hence the samples around 8
  // s.
  AdvanceTo(7.95f);
  EXPECT_FALSE(LostResultsShown());
  AdvanceTo(8.05f);
  EXPECT_TRUE(LostResultsShown());
  EXPECT_EQ(Progress(DailyMissionType::WatchRewardedVideo), 0);
}

TEST_F(PanelContinueTest, AWatchedVideoRevivesTheHumanAndASecondDeathEndsTheMatchAtOnce) {
  OpenOffer();
  ASSERT_TRUE(Click("UI/Panels/PanelContinue/RevivalButton"));
  EXPECT_EQ(ads->rewardedRequests, 1);
  // The video is left pending for half a second, so that a reward given on the press instead of on
  // completion would be seen.
  Run(0.5f);
  EXPECT_NE(PanelNamed("PanelContinue"), nullptr) << "the press alone grants nothing";
  EXPECT_TRUE(GameData::CanWatchRevive());

  ads->Complete();
  Frame();
  EXPECT_EQ(PanelNamed("PanelContinue"), nullptr);
  EXPECT_FALSE(GameData::CanWatchRevive());
  EXPECT_EQ(Progress(DailyMissionType::WatchRewardedVideo), 1);
  EXPECT_TRUE(ControlsShown());
  // Completion must undo the freeze for every living fighter, not only for the human.
  for (Player* p : Roster()->Live()) EXPECT_TRUE(Released(*p)) << "fighter " << p->playerID;

  // The human is back after the revive effect's delay, and the dead count never ends the match.
  AdvanceTo(6);
  Player& human = *Fighter(0);
  EXPECT_FALSE(human.dead);
  EXPECT_FLOAT_EQ(human.health, human.maxHealth);
  EXPECT_FALSE(Gc()->MatchOver());
  EXPECT_FALSE(Gc()->endRoundText->GetObject().ActiveSelf());

  // No frame runs between this kill and the checks, so the second death has to end the match
  // immediately, with no new offer in between.
  Kill(human, Fighter(1));
  ASSERT_TRUE(human.dead);
  EXPECT_TRUE(Gc()->MatchOver());
  EXPECT_TRUE(LoseTauntShown()) << "the offer is spent: straight to the lose taunt";
  const float shown = RunUntil(5, [&] { return LostResultsShown(); });
  EXPECT_NEAR(shown, 3, 0.05f);
}

// The parameter is the availability of the video: true is a video that starts and is abandoned,
// false is one that cannot be shown.
class UnwatchedVideoTest : public PanelContinueTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UnwatchedVideoTest, ChangesNothing) {
  OpenOffer();
  // Set after OpenOffer, because the fake ads do not exist before it.
  ads->rewardedAvailable = GetParam();
  AdvanceTo(1.5f);
  ASSERT_TRUE(Click("UI/Panels/PanelContinue/RevivalButton"));
  // No frame passes between the press and the abandonment, so the count loses no time: it shows
  // "3" at 2.5 s and runs out at 5 s as if nothing had been pressed.
  ads->Abandon();
  AdvanceTo(2.5f);
  EXPECT_EQ(Counter(), "3");
  EXPECT_TRUE(Fighter(0)->dead);
  EXPECT_TRUE(GameData::CanWatchRevive());
  AdvanceTo(5.05f);
  EXPECT_EQ(PanelNamed("PanelContinue"), nullptr);
  EXPECT_TRUE(LoseTauntShown());
  EXPECT_EQ(Progress(DailyMissionType::WatchRewardedVideo), 0);
}

// The returned string becomes part of the test's name, replacing gtest's default naming of the
// parameter.
INSTANTIATE_TEST_SUITE_P(Videos, UnwatchedVideoTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Abandoned" : "Unavailable"); });

// What a headless run given --ads sees: only "complete" revives, and then the offer is spent.
class ScriptedReviveTest : public PanelContinueTest, public ::testing::WithParamInterface<eng::AdsAnswer> {};

// One body covers all three answers, with the expectations turned round by completes. Any answer
// but Complete must leave the offer open and the button usable.
TEST_P(ScriptedReviveTest, OnlyACompletedVideoRevives) {
  OpenOffer();
  TalvoBridge::Find()->SetAdService(std::make_unique<ScriptedAdService>(GetParam()));
  const bool completes = GetParam() == eng::AdsAnswer::Complete;
  ASSERT_TRUE(Click("UI/Panels/PanelContinue/RevivalButton"));
  Run(0.2f);
  EXPECT_EQ(PanelNamed("PanelContinue") == nullptr, completes);
  EXPECT_EQ(GameData::CanWatchRevive(), !completes);
  if (!completes) {
    EXPECT_TRUE(RevivalButtonEnabled()) << "the offer can be tried again";
  }
  // Six seconds is past the end of the five-second count, so an offer that was not completed has
  // been lost by now.
  AdvanceTo(6);
  EXPECT_EQ(Fighter(0)->dead, !completes);
  EXPECT_EQ(Gc()->MatchOver(), !completes);
  // False for every answer: the offer is spent either by the revive or by the count running out.
  EXPECT_FALSE(GameData::CanWatchRevive());
  EXPECT_EQ(Progress(DailyMissionType::WatchRewardedVideo), completes ? 1 : 0);
}

// PrintToString goes through the PrintTo defined for AdsAnswer above. Its words become test names,
// so they must stay plain letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Answers, ScriptedReviveTest,
                         ::testing::Values(eng::AdsAnswer::Complete, eng::AdsAnswer::Close, eng::AdsAnswer::Fail),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

// The frozen fighters' health bars and the arena must not read through the big countdown.
TEST_F(PanelContinueTest, TheOfferHidesTheArenaBehindItsFrame) {
  // An alpha of 1 means that the frame is fully opaque. The final colour is read because that is
  // the one drawn.
  OpenOffer();
  eng::Object* frame = PanelNamed("PanelContinue")->Find("Frame");
  ASSERT_NE(frame, nullptr);
  EXPECT_FLOAT_EQ(frame->Get<eng::UIWidget>()->FinalColor().a, 1.f);
}

}  // namespace
}  // namespace game::testing
