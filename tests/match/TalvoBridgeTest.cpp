// The services bridge: interstitials paced on the game clock (and asked for when a later map
// of a match starts), and rewarded-video completion that reaches the game once, on the main
// thread, however often and from wherever the back end reports it.
#include <gtest/gtest.h>

#include <thread>

#include "MatchTestWorld.h"
#include "ai/PlayerAI.h"
#include "fighter/Player.h"
#include "progression/GameData.h"
#include "progression/SaveStore.h"

namespace game::testing {
namespace {

class TalvoBridgeTest : public MatchTestWorld {
 protected:
  void SetUp() override {
    MatchTestWorld::SetUp();
    bridge = world->CreateObject("TalvoBridge").Add<TalvoBridge>();
    ads = &InstallFakeAds();
  }
  void RunToEngineTime(double seconds) {
    while (eng::Time::time < seconds) Frame();
  }
  TalvoBridge* bridge = nullptr;
  FakeAds* ads = nullptr;
};

TEST_F(TalvoBridgeTest, InterstitialsAreAtLeastTheSavedIntervalApart) {
  EXPECT_FLOAT_EQ(TalvoBridge::TimeShowAds(), 45);
  struct Request {
    double at;
    bool serviceShows;
    bool shown;
  };
  const Request requests[] = {
      {10, true, false},    // the first 45 s of the run show none
      {46, true, true},     //
      {76, true, false},    // 30 s after the last one
      {140, false, false},  // due, but the service had nothing to show: the clock is not reset
      {141, true, true},
  };
  int closes = 0;
  for (const Request& r : requests) {
    RunToEngineTime(r.at);
    ads->interstitialShows = r.serviceShows;
    EXPECT_EQ(bridge->ShowInterstitial([&] { ++closes; }), r.shown) << "at " << r.at;
  }
  EXPECT_EQ(ads->interstitials, 2);
  EXPECT_EQ(closes, 2);
  EXPECT_NEAR(bridge->lastTimeShowAd, 141, 0.05);

  SaveStore::WriteFloat("TimeShowAds", 10);
  RunToEngineTime(152);
  EXPECT_TRUE(bridge->ShowInterstitial());
}

TEST_F(TalvoBridgeTest, ACompletionReportedTwiceAndFromAnotherThreadRunsOnceOnTheMainThread) {
  const std::thread::id mainThread = std::this_thread::get_id();
  int completions = 0, failures = 0;
  std::thread::id ranOn;
  ASSERT_TRUE(bridge->ShowRewarded(
      [&] {
        ++completions;
        ranOn = std::this_thread::get_id();
      },
      [&] { ++failures; }));
  ads->Complete();
  std::thread([&] { ads->Complete(); }).join();
  ads->Complete();
  ads->Abandon();
  EXPECT_EQ(completions, 0) << "never inside the back end's call";
  Frame();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(failures, 0) << "a video ends one way only";
  EXPECT_EQ(ranOn, mainThread);
  Run(0.5f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TalvoBridgeTest, AVideoFromAnotherThreadAloneStillReachesTheMainThread) {
  int completions = 0;
  std::thread::id ranOn;
  bridge->ShowRewarded([&] {
    ++completions;
    ranOn = std::this_thread::get_id();
  });
  std::thread([&] { ads->Complete(); }).join();
  Frame();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(TalvoBridgeTest, AVideoThatCannotBeShownGrantsNothing) {
  ads->rewardedAvailable = false;
  int completions = 0;
  EXPECT_FALSE(bridge->ShowRewarded([&] { ++completions; }));
  Run(0.5f);
  EXPECT_EQ(completions, 0);
}

class MapStartInterstitialTest : public MatchTestWorld, public ::testing::WithParamInterface<float> {};

TEST_P(MapStartInterstitialTest, LaterMapsOfAMatchAskForOneWhenTheIntervalAllows) {
  GameData::SetMatchLevel(2);
  OpenGame();
  FakeAds& ads = InstallFakeAds();
  // The computer fighters stand by while the clock runs, so the round is still open when they fall.
  for (int id = 1; id <= 2; ++id) Fighter(id)->GetObject().Get<PlayerAI>()->SetEnabled(false);
  PlayFirstRound();
  EXPECT_EQ(ads.interstitials, 0) << "the first map of a match asks for none";
  Run(GetParam());
  Kill(*Fighter(1), Fighter(0));
  Kill(*Fighter(2), Fighter(0));
  ASSERT_GT(RunUntil(6, [&] { return PanelNamed("PanelSelectCard") != nullptr; }), 0);
  EXPECT_EQ(ads.interstitials, GetParam() > 0 ? 1 : 0) << "the map started at " << eng::Time::time << " s";
}

INSTANTIATE_TEST_SUITE_P(Waits, MapStartInterstitialTest, ::testing::Values(0.f, 45.f),
                         [](const auto& info) { return info.param > 0 ? "AfterTheInterval" : "TooEarly"; });

}  // namespace
}  // namespace game::testing
