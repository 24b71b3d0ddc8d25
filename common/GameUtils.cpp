// The small match helpers.
#include "common/GameUtils.h"

#include <cmath>

#include "common/GameTimer.h"
#include "platform/core/Time.h"

namespace game {

eng::Task GameUtils::WaitForSeconds(float waitTime) {
  float elapsed = 0;
  while (elapsed < waitTime) {
    // Without the scene's timer the wait runs on engine time, which is what an unpaused timer reads.
    const GameTimer* timer = GameTimer::Instance();
    elapsed += timer ? timer->getDeltaTime() : eng::Time::deltaTime;
    co_await eng::NextFrame{};
  }
}

float GameUtils::GetShiftedAngle(int wayIndex, float baseAngle, float betweenAngle) {
  if (wayIndex % 2 == 1) return baseAngle + std::ceil(wayIndex * 0.5f) * betweenAngle;
  return baseAngle - wayIndex * betweenAngle * 0.5f;
}

eng::Rng& GameUtils::Rng() {
  static eng::Rng rng(0x5eed5eedULL, 77);
  return rng;
}

}  // namespace game
