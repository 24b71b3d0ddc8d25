// Game time scale and the slow-motion sequences.
#include "common/TimeHandler.h"

#include "common/MatchTuning.h"
#include "platform/core/Time.h"

namespace game {

void TimeHandler::Awake() { instance = this; }

float TimeHandler::ComputeScale() const {
  float ts = baseTimeScale;
  // Factors can only slow the game down: 1 or more counts as 1.
  if (gameOverTime < 1) ts *= gameOverTime;
  if (gameStartTime < 1) ts *= gameStartTime;
  if (timeStop < 1) ts *= timeStop;
  if (matchPaused && matchPaused()) ts = 0;
  return ts;
}

void TimeHandler::Publish() {
  timeScale = ComputeScale();
  deltaTime = eng::Time::deltaTime * timeScale;
  fixedDeltaTime = eng::Time::fixedDeltaTime * timeScale;
  eng::Time::timeScale = 1;
}

void TimeHandler::DoSlowDown() { StartTask(SlowDownSequence()); }
void TimeHandler::HitStop() { StartTask(HitStopSequence()); }
void TimeHandler::DoSpeedUp() { StartTask(SpeedUpSequence()); }

eng::Task TimeHandler::SlowDownSequence() {
  gameOverTime = MatchTuning::Shared().slowMotionScale;
  co_await eng::RealSeconds{MatchTuning::Shared().slowMotionSeconds};
  // Overlapping slow motions are not merged: the first to end restores full speed.
  gameOverTime = 1;
}

eng::Task TimeHandler::HitStopSequence() {
  timeStop = 0;
  co_await eng::Seconds{MatchTuning::Shared().hitStopSeconds};
  timeStop = 1;
}

eng::Task TimeHandler::SpeedUpSequence() {
  const float last = speedUp.LastKeyTime();
  for (float c = 0; c < last; c += eng::Time::unscaledDeltaTime) {
    gameOverTime = speedUp.Evaluate(c);
    co_await eng::NextFrame{};
  }
  gameOverTime = speedUp.Evaluate(last);
}

}  // namespace game
