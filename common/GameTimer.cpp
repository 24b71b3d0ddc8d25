// Frame time in seconds and in frames of the target rate.
#include "common/GameTimer.h"

#include "platform/core/Time.h"

namespace game {

void GameTimer::UpdateTimes() {
  _deltaTime = eng::Time::deltaTime;
  const int rate = eng::Time::targetFrameRate > 0 ? eng::Time::targetFrameRate : 60;
  _deltaFrameCount = _deltaTime / (1.f / static_cast<float>(rate));
}

}  // namespace game
