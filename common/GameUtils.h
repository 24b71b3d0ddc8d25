// Static helpers of the match: shifted spread angles, a shuffle, and a wait on the frame-time
// singleton's clock.
#pragma once
#include <vector>

#include "platform/core/Rng.h"
#include "platform/core/Task.h"
#include "platform/math/Vector.h"

namespace game {

class GameUtils {
 public:
  static eng::Task WaitForSeconds(float waitTime);
  static float GetShiftedAngle(int wayIndex, float baseAngle, float betweenAngle);
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
      int k = Rng().Range(0, n);
      --n;
      std::swap(list[k], list[n]);
    }
  }
  // A generator of its own, so shuffles do not shift the game's main random sequence.
  static eng::Rng& Rng();
};

}  // namespace game
