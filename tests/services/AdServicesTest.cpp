// The advertising back ends behind the bridge: --ads answers every request at once in its one
// way, and the house advertisement reports a video completed only after it ran to its end,
// exactly once, whatever the player or a scene load does to it meanwhile.
#include <gtest/gtest.h>

#include "../match/MatchTestWorld.h"
#include "platform/ui/UILabel.h"
#include "progression/UiText.h"
#include "services/HouseAd.h"
#include "services/HouseAdService.h"
#include "services/ScriptedAdService.h"

namespace game::testing {
namespace {

// The fixture puts a bridge in a fresh test world and counts how each rewarded request ends. A
// test installs a service on the bridge, calls Ask, lets frames run and then compares the two
// counters with what that service should report. Callbacks arrive while frames run, not inside the
// request, so the counters mean something only after Run or RunUntil.
class AdServicesTest : public MatchTestWorld {
 protected:
  void SetUp() override {
    MatchTestWorld::SetUp();
    bridge = world->CreateObject("TalvoBridge").Add<TalvoBridge>();
  }
  void Ask() {
    shown = bridge->ShowRewarded([this] { ++completions; }, [this] { ++failures; });
  }
  // Looks the advertisement up anew on each call, because its object is destroyed when it ends and
  // a kept pointer would dangle. Null means none is on screen.
  HouseAd* Ad() const {
    eng::Object* o = world->FindByName("HouseAd");
    return o ? o->Get<HouseAd>() : nullptr;
  }
  TalvoBridge* bridge = nullptr;
  bool shown = false;
  int completions = 0, failures = 0;
};

TEST_F(AdServicesTest, EachScriptedAnswerReachesTheGameOnceOnTheNextFrame) {
  struct Case {
    eng::AdsAnswer answer;
    bool videoShown, interstitialShown;
    int completions, failures;
  };
  // A refused request shows only in the return value: with Fail neither callback runs, so both
  // counts stay 0.
  const Case cases[] = {
      {eng::AdsAnswer::Complete, true, true, 1, 0},
      {eng::AdsAnswer::Close, true, true, 0, 1},
      {eng::AdsAnswer::Fail, false, false, 0, 0},
  };
  // The clock is carried to 50, 100 and 150, so each answer's interstitial is asked for well after
  // the previous one and pacing cannot be what refuses it.
  double at = 50;  // past the interstitial interval of the run's start
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    bridge->SetAdService(std::make_unique<ScriptedAdService>(c.answer));
    completions = failures = 0;
    Ask();
    EXPECT_EQ(shown, c.videoShown);
    EXPECT_EQ(completions + failures, 0) << "never inside the request";
    Run(0.5f);
    EXPECT_EQ(completions, c.completions);
    EXPECT_EQ(failures, c.failures);
    while (eng::Time::time < at) Frame();
    EXPECT_EQ(bridge->ShowInterstitial(), c.interstitialShown);
    at += 50;
  }
}

TEST_F(AdServicesTest, AHouseVideoCompletesOnlyAfterItsLastSecond) {
  bridge->SetAdService(std::make_unique<HouseAdService>(*world));
  Ask();
  ASSERT_TRUE(shown);
  ASSERT_NE(Ad(), nullptr);
  EXPECT_EQ(Ad()->countdownText->Text(), UiText::Format(TextId::HouseAdCountdown, "5"));
  // About 2.95 of the 5 seconds remain, which the countdown shows rounded up as 3.
  Run(2.05f);
  EXPECT_EQ(Ad()->countdownText->Text(), UiText::Format(TextId::HouseAdCountdown, "3"));
  // This callback raises the same counter, so a refused request that still completed would make
  // the final count 2.
  bool again = bridge->ShowRewarded([this] { ++completions; });
  EXPECT_FALSE(again) << "one video at a time";
  // This brings the video to about 4.85 seconds, just short of its end.
  Run(2.8f);
  EXPECT_EQ(completions, 0);
  ASSERT_GT(RunUntil(0.5f, [&] { return completions > 0; }), 0);
  EXPECT_EQ(Ad(), nullptr);
  Run(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(failures, 0);
  Ask();
  EXPECT_TRUE(shown) << "the next video may start once the last one has gone";
}

TEST_F(AdServicesTest, AHouseVideoLeftEarlyFailsOnceAndGrantsNothing) {
  bridge->SetAdService(std::make_unique<HouseAdService>(*world));
  for (const bool byCloseButton : {true, false}) {
    SCOPED_TRACE(byCloseButton ? "close button" : "removed with its scene");
    completions = failures = 0;
    Ask();
    ASSERT_TRUE(shown);
    Run(1);
    if (byCloseButton)
      ASSERT_TRUE(Click("HouseAd/CloseButton"));
    else
      world->Destroy(*world->FindByName("HouseAd"));
    // Runs past the video's full five seconds, so a completion still pending after the early exit
    // would be counted.
    Run(6);
    EXPECT_EQ(Ad(), nullptr);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(failures, 1);
  }
}

TEST_F(AdServicesTest, AHouseInterstitialIsPacedAndClosesAtAnyTime) {
  bridge->SetAdService(std::make_unique<HouseAdService>(*world));
  while (eng::Time::time < 46) Frame();
  EXPECT_TRUE(bridge->ShowInterstitial());
  ASSERT_NE(Ad(), nullptr);
  EXPECT_FALSE(Ad()->rewarded);
  ASSERT_TRUE(Click("HouseAd/CloseButton"));
  Frame();
  EXPECT_EQ(Ad(), nullptr);
  EXPECT_FALSE(bridge->ShowInterstitial()) << "paced from the last one shown";
}

}  // namespace
}  // namespace game::testing
