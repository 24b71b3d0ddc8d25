// The countdown before a round: "3", "2", "1", the call to fight half a second apart on engine time,
// the fighters released 2 s after the round starts and the computer fighters moving at 2.5 s,
// however the game clock is slowed or stopped meanwhile, the computer fighters' off-hands held
// for a grace; a pause holds the count and the match.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "MatchTestWorld.h"
#include "ai/PlayerAI.h"
#include "fighter/Block.h"
#include "fighter/HealthHandler.h"
#include "fighter/MovementController.h"
#include "fighter/Player.h"
#include "fighter/PlayerVelocity.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/UILabel.h"
#include "progression/UiText.h"

namespace game::testing {
namespace {

// Drives real rounds through MatchTestWorld and samples the countdown label, the fighters and the
// game clock at chosen moments. RoundStartTest runs one script under three clock conditions: the
// test stores the start in roundStart, AdvanceTo steps frames up to times counted from there, and
// Released, Frozen and AIMoving read the fighters in between. PauseDuringRoundTest clicks the
// pause panel open and shut, once after the release and once within the count, to tell what runs
// on from what waits.
struct ClockCondition {
  const char* name;
  bool slowMotion;  // a death slow motion running through the countdown
  bool hitStop;
  float realRate;  // real time against engine time
};

void PrintTo(const ClockCondition& c, std::ostream* os) { *os << c.name; }

class RoundStartTest : public MatchTestWorld, public ::testing::WithParamInterface<ClockCondition> {
 protected:
  // Runs frames until `seconds` of engine time have passed since the round started.
  void AdvanceTo(float seconds) {
    while (eng::Time::unscaledTime - roundStart < seconds) Frame(GetParam().realRate);
  }
  bool Released(const Player& p) const {
    return p.isPlaying && p.playerVel->simulated && !p.playerVel->isKinematic && p.mainCol->Enabled() &&
           p.healthHandler->canTakeDamage;
  }
  // Not the negation of Released: a fighter let go only in part, say playing but still kinematic,
  // meets neither, so both halves of the test catch it.
  bool Frozen(const Player& p) const { return !p.isPlaying && !p.playerVel->simulated && p.playerVel->isKinematic; }
  // True once no computer fighter is held back, so one still standing makes it false. An empty
  // list would also give true; the roster size asserted at the start of the test guards against
  // that.
  bool AIMoving() const {
    for (Player* p : Roster()->GetPlayersNotInID(0, false)) {
      if (!p->GetObject().Get<PlayerAI>()->enableMovement) return false;
    }
    return true;
  }
  // Must be set right after BeginFirstRound and before the first AdvanceTo; left at 0, the steps
  // would be measured from engine time zero.
  double roundStart = 0;
};

TEST_P(RoundStartTest, CountdownReleasesFightersAtTwoSecondsAndComputersAtTwoAndAHalf) {
  OpenGame();
  ASSERT_EQ(Roster()->players.size(), 3u);
  BeginFirstRound();
  roundStart = eng::Time::unscaledTime;
  if (GetParam().slowMotion) TimeHandler::Instance()->DoSlowDown();
  if (GetParam().hitStop) TimeHandler::Instance()->HitStop();
  eng::UILabel* count = Gc()->countDownText.Get();
  ASSERT_NE(count, nullptr);

  struct Step {
    float at;
    std::string text;
  };
  const std::string fight = UiText::Get(TextId::MatchFight);
  // The samples sit 0.05 s to either side of a change, as 0.45 and 0.55 do around the switch from
  // "3" to "2" at 0.5 s. They must ascend, since AdvanceTo runs no frame for a time already past.
  for (const Step& s : {Step{0.05f, "3"}, Step{0.45f, "3"}, Step{0.55f, "2"}, Step{1.05f, "1"}, Step{1.55f, fight},
                        Step{1.95f, fight}}) {
    AdvanceTo(s.at);
    EXPECT_TRUE(count->GetObject().ActiveSelf()) << "at " << s.at;
    EXPECT_EQ(count->Text(), s.text) << "at " << s.at;
    EXPECT_TRUE(Gc()->gamePaused) << "at " << s.at;
    EXPECT_EQ(TimeHandler::DeltaTime(), 0.f) << "at " << s.at;
    for (Player* p : Roster()->Live()) EXPECT_TRUE(Frozen(*p)) << "fighter " << p->playerID << " at " << s.at;
  }

  AdvanceTo(2.05f);
  EXPECT_FALSE(count->GetObject().ActiveSelf());
  EXPECT_FALSE(Gc()->gamePaused);
  EXPECT_GT(TimeHandler::DeltaTime(), 0.f);
  for (Player* p : Roster()->Live()) EXPECT_TRUE(Released(*p)) << "fighter " << p->playerID;
  auto* controls = world->FindObjectOfType<MovementController>(true);
  ASSERT_NE(controls, nullptr);
  EXPECT_TRUE(controls->movementGo->ActiveSelf()) << "the card panel hid the controls; the countdown shows them";
  EXPECT_FALSE(AIMoving());
  // A grace at the release: the computer fighters' off-hands are ready only 3 s of game time
  // later (no volley on a human just let go), the human's at once.
  for (Player* p : Roster()->Live()) {
    // Game seconds until the off-hand is ready. About 0.05 s after the release a 3 s grace has
    // some 2.95 s left, or slightly more in slow motion, hence the band from 2.5 to 3.
    const float left = p->block->Cooldown() - p->block->counter;
    if (p->playerID == 0) {
      EXPECT_FALSE(p->block->IsOnCD()) << "the human's off-hand waits for nobody";
    } else {
      EXPECT_GT(left, 2.5f) << "fighter " << p->playerID;
      EXPECT_LE(left, 3.f) << "fighter " << p->playerID;
    }
  }

  AdvanceTo(2.45f);
  EXPECT_FALSE(AIMoving());
  AdvanceTo(2.55f);
  EXPECT_TRUE(AIMoving());
  EXPECT_FALSE(Fighter(0)->GetObject().Get<PlayerAI>()->enableMovement) << "the human's controller stays off";
}

// The real rates expose a count that follows the wall clock: at 0.25, an engine time of 0.55 s is
// about 0.14 s of real time, and such a count would still show "3" where "2" is due.
INSTANTIATE_TEST_SUITE_P(Clocks, RoundStartTest,
                         ::testing::Values(ClockCondition{"Plain", false, false, 1},
                                           ClockCondition{"SlowMotionAndSlowRealClock", true, false, 0.25f},
                                           ClockCondition{"HitStopAndFastRealClock", false, true, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

class PauseDuringRoundTest : public MatchTestWorld {};

TEST_F(PauseDuringRoundTest, ThePausePanelStopsTheGameClockButNotTheEngineTimedStart) {
  OpenGame();
  BeginFirstRound();
  // Lands between the release at 2 s and the computer fighters' start at 2.5 s, so that start
  // falls due while the pause panel is open.
  Run(2.1f);
  ASSERT_FALSE(Gc()->gamePaused);
  ASSERT_TRUE(Click("GameUI/BackButton"));
  ASSERT_NE(PanelNamed("PanelPause"), nullptr);
  Frame();
  EXPECT_TRUE(Gc()->pausedByPlayer);
  // Two separate flags stop the game clock: gamePaused for the match and pausedByPlayer for the
  // panel. Here the second does it alone.
  EXPECT_FALSE(Gc()->gamePaused) << "the match's own hold is not the pause's to change";
  EXPECT_EQ(TimeHandler::DeltaTime(), 0.f);
  EXPECT_EQ(TimeHandler::FixedDeltaTime(), 0.f);
  Run(0.5f);
  EXPECT_TRUE(Fighter(1)->GetObject().Get<PlayerAI>()->enableMovement) << "the 2.5 s call runs on engine time";
  EXPECT_EQ(TimeHandler::DeltaTime(), 0.f);
  ASSERT_TRUE(Click("UI/Panels/PanelPause/ResumeButton"));
  Frame();
  EXPECT_FALSE(Gc()->pausedByPlayer);
  EXPECT_GT(TimeHandler::DeltaTime(), 0.f);
}

TEST_F(PauseDuringRoundTest, APauseInTheCountdownHoldsTheMatchUntilResumeAndTheCountThenRunsOut) {
  OpenGame();
  BeginFirstRound();
  // "2" shows from 0.5 to 1 s, so the pause comes with about 0.3 s of it left.
  Run(0.7f);
  eng::UILabel& count = *Gc()->countDownText.Get();
  ASSERT_EQ(count.Text(), "2");
  ASSERT_TRUE(Click("GameUI/BackButton"));
  auto* controls = world->FindObjectOfType<MovementController>(true);
  for (int frame = 0; frame < 300; ++frame) {
    Frame();
    ASSERT_EQ(TimeHandler::TimeScale(), 0.f) << "frame " << frame << " of the pause";
    for (Player* p : Roster()->Live()) ASSERT_FALSE(p->isPlaying) << "fighter " << p->playerID;
  }
  EXPECT_EQ(count.Text(), "2") << "the count holds where the pause found it";
  EXPECT_FALSE(controls->movementGo->ActiveSelf());

  ASSERT_TRUE(Click("UI/Panels/PanelPause/ResumeButton"));
  Frame();
  // The rest of "2" is not played out after the resume: its time ran off during the pause, and the
  // first frame moves on to "1".
  EXPECT_EQ(count.Text(), "1");
  EXPECT_EQ(TimeHandler::TimeScale(), 0.f) << "the countdown still holds the match";
  EXPECT_FALSE(controls->movementGo->ActiveSelf()) << "the controls come with the fight, not with the resume";
  // RunUntil gives the engine seconds taken, or -1 at the limit, which the check below also
  // rejects. Half a second of "1" and half of the call make 1.0; a count catching up on the pause
  // would come in shorter.
  const float released = RunUntil(2, [&] { return Fighter(0)->isPlaying; });
  EXPECT_NEAR(released, 1.0f, 0.05f) << "\"1\" and the call to fight still last half a second each";
  Frame();
  EXPECT_GT(TimeHandler::TimeScale(), 0.f);
  EXPECT_TRUE(controls->movementGo->ActiveSelf());
}

}  // namespace
}  // namespace game::testing
