// The game clock and its helpers: the factors that slow or stop the game, the death slow
// motion on real time and how two of them overlap, the hit stop and speed-up curve on engine
// time, the frame-time singleton and the small angle, shuffle and wait utilities.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "MatchTestWorld.h"
#include "common/ArenaView.h"
#include "common/GameTimer.h"
#include "common/GameUtils.h"

namespace game::testing {
namespace {

class TimeHandlerTest : public MatchTestWorld {
 protected:
  void SetUp() override {
    MatchTestWorld::SetUp();
    eng::Object& o = world->CreateObject("GameController");
    clock = o.Add<TimeHandler>();
    timer = o.Add<GameTimer>();
    gc = o.Add<GameController>();
    gc->gamePaused = false;
    Frame();
  }
  // Frames until `seconds` of real time have passed since `from`, engine time running
  // `1 / realRate` times as fast.
  void RunRealUntil(double from, double seconds, float realRate) {
    while (realNow - from < seconds - 1e-6) Frame(realRate);
  }

  TimeHandler* clock = nullptr;
  GameTimer* timer = nullptr;
  GameController* gc = nullptr;
};

TEST_F(TimeHandlerTest, FactorsBelowOneSlowTheGameAndPauseStopsIt) {
  struct Case {
    float gameOverTime, gameStartTime, timeStop;
    bool paused;
    float scale;
  };
  const Case cases[] = {
      {1, 1, 1, false, 0.85f},
      {0.25f, 1, 1, false, 0.2125f},
      {1.5f, 1, 1, false, 0.85f},
      {2, 3, 4, false, 0.85f},
      {1, 0, 1, false, 0},
      {1, 1, 0, false, 0},
      {0.25f, 0.5f, 1, false, 0.10625f},
      {1, 1, 1, true, 0},
      {0.25f, 1, 1, true, 0},
  };
  for (const Case& c : cases) {
    clock->gameOverTime = c.gameOverTime;
    clock->gameStartTime = c.gameStartTime;
    clock->timeStop = c.timeStop;
    gc->gamePaused = c.paused;
    eng::Time::timeScale = 2;  // whatever touched it, the clock puts the engine's scale back to 1
    Frame();
    Frame();
    SCOPED_TRACE(::testing::Message() << "gameOverTime " << c.gameOverTime << ", gameStartTime " << c.gameStartTime
                                      << ", timeStop " << c.timeStop << ", paused " << c.paused);
    EXPECT_FLOAT_EQ(TimeHandler::TimeScale(), c.scale);
    EXPECT_FLOAT_EQ(TimeHandler::DeltaTime(), kFrame * c.scale);
    EXPECT_FLOAT_EQ(TimeHandler::FixedDeltaTime(), 0.02f * c.scale);
    EXPECT_EQ(eng::Time::timeScale, 1.f);
    if (c.paused) {
      EXPECT_EQ(TimeHandler::DeltaTime(), 0.f) << "exactly zero while paused";
    }
  }
}

TEST_F(TimeHandlerTest, AFreshClockRunsAtBaseSpeed) {
  // Nothing ever calls StartGame, so the start factor must not hold the game at 0.
  EXPECT_GE(clock->gameStartTime, 1);
  EXPECT_FLOAT_EQ(TimeHandler::TimeScale(), 0.85f);
}

TEST_F(TimeHandlerTest, OverlappingSlowMotionsEndTwoRealSecondsAfterTheFirst) {
  // Engine time runs twice as fast as real time here, so an engine-time wait would end early.
  const float realRate = 0.5f;
  const double first = realNow;
  clock->DoSlowDown();
  EXPECT_FLOAT_EQ(clock->gameOverTime, 0.25f) << "set inside the call";
  RunRealUntil(first, 1.0, realRate);
  clock->DoSlowDown();
  RunRealUntil(first, 1.95, realRate);
  EXPECT_FLOAT_EQ(TimeHandler::TimeScale(), 0.2125f);
  RunRealUntil(first, 2.05, realRate);
  EXPECT_FLOAT_EQ(clock->gameOverTime, 1);
  EXPECT_FLOAT_EQ(TimeHandler::TimeScale(), 0.85f);
  RunRealUntil(first, 3.5, realRate);
  EXPECT_FLOAT_EQ(TimeHandler::TimeScale(), 0.85f) << "the second one's end changes nothing";
}

TEST_F(TimeHandlerTest, HitStopHoldsTheGameForPointThreeEngineSeconds) {
  const double start = eng::Time::unscaledTime;
  clock->HitStop();
  Frame(3);
  EXPECT_EQ(TimeHandler::DeltaTime(), 0.f);
  while (eng::Time::unscaledTime - start < 0.28) Frame(3);
  EXPECT_EQ(TimeHandler::TimeScale(), 0.f);
  while (eng::Time::unscaledTime - start < 0.33) Frame(3);
  EXPECT_FLOAT_EQ(TimeHandler::TimeScale(), 0.85f);
}

TEST_F(TimeHandlerTest, SpeedUpPlaysItsCurveIntoTheSlowMotionFactorAndStopsAtTheLastKey) {
  clock->speedUp = eng::Curve::Linear(0, 0.2f, 1, 1);
  clock->DoSpeedUp();
  EXPECT_FLOAT_EQ(clock->gameOverTime, 0.2f);
  Run(0.5f);
  EXPECT_NEAR(clock->gameOverTime, 0.6f, 0.03f);
  Run(0.6f);
  EXPECT_FLOAT_EQ(clock->gameOverTime, 1);
  clock->gameOverTime = 0.5f;
  Run(0.2f);
  EXPECT_FLOAT_EQ(clock->gameOverTime, 0.5f) << "the curve has finished";
}

TEST_F(TimeHandlerTest, GameTimerCountsFramesOfTheTargetRateAndPausesToZero) {
  EXPECT_EQ(GameTimer::Instance(), timer);
  EXPECT_FLOAT_EQ(timer->getDeltaTime(), kFrame);
  EXPECT_FLOAT_EQ(timer->getDeltaFrameCount(), 1);
  eng::Time::targetFrameRate = 30;
  Frame();
  EXPECT_FLOAT_EQ(timer->getDeltaFrameCount(), 0.5f);
  timer->Pause();
  EXPECT_TRUE(timer->pausing());
  EXPECT_EQ(timer->getDeltaTime(), 0.f);
  EXPECT_EQ(timer->getDeltaFrameCount(), 0.f);
  timer->Resume();
  EXPECT_FLOAT_EQ(timer->getDeltaTime(), kFrame);
}

TEST_F(TimeHandlerTest, WaitForSecondsCountsOnlyUnpausedTimerTime) {
  timer->Pause();
  const eng::TaskHandle wait = timer->StartTask(GameUtils::WaitForSeconds(0.5f));
  Run(2);
  EXPECT_TRUE(timer->IsTaskRunning(wait));
  timer->Resume();
  Run(0.45f);
  EXPECT_TRUE(timer->IsTaskRunning(wait));
  Run(0.1f);
  EXPECT_FALSE(timer->IsTaskRunning(wait));
}

TEST_F(TimeHandlerTest, ShiftedAnglesAlternateAroundTheBase) {
  const float expected[] = {30, 40, 20, 50, 10, 60};
  for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(GameUtils::GetShiftedAngle(i, 30, 10), expected[i]) << "way " << i;
}

TEST_F(TimeHandlerTest, ShuffleKeepsEveryElement) {
  std::vector<int> items(10), sorted(10);
  std::iota(items.begin(), items.end(), 0);
  std::iota(sorted.begin(), sorted.end(), 0);
  bool moved = false;
  for (int round = 0; round < 5; ++round) {
    GameUtils::Shuffle(items);
    moved = moved || items != sorted;
    std::vector<int> copy = items;
    std::sort(copy.begin(), copy.end());
    EXPECT_EQ(copy, sorted);
  }
  EXPECT_TRUE(moved);
  std::vector<int> one{7};
  GameUtils::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{7});
}

TEST_F(TimeHandlerTest, TheGameSceneKnowsHalfTheVisibleArenaInWorldUnits) {
  OpenGame();
  // An orthographic camera of half-height 5 on a 16:9 view.
  EXPECT_NEAR(Gc()->screenSize.x, 5 * 16.f / 9, 1e-3f);
  EXPECT_NEAR(Gc()->screenSize.y, 5, 1e-3f);
  EXPECT_EQ(Gc()->screenSize.z, 0);
}

// What the match's clock published and the arena it measured go with its scene: the menus after a
// match read full rate, no game time and no arena, not the match's last frame.
TEST_F(TimeHandlerTest, TheClockAndTheMeasuredArenaGoWithTheirScene) {
  OpenGame();
  Run(1);
  ASSERT_EQ(TimeHandler::TimeScale(), 0.f) << "the card pick holds the match";
  ASSERT_NEAR(ArenaView::HalfSize().y, 5, 1e-3f);
  OpenScene(*world, "menu");
  Frame();
  EXPECT_EQ(TimeHandler::Instance(), nullptr);
  EXPECT_EQ(TimeHandler::TimeScale(), 1.f);
  EXPECT_EQ(TimeHandler::DeltaTime(), 0.f);
  EXPECT_EQ(TimeHandler::FixedDeltaTime(), 0.f);
  EXPECT_EQ(ArenaView::HalfSize().x, 0.f);
  EXPECT_EQ(ArenaView::HalfSize().y, 0.f);
  OpenGame();
  EXPECT_NEAR(ArenaView::HalfSize().y, 5, 1e-3f) << "measured again by the new match";
}

}  // namespace
}  // namespace game::testing
