// Frame-rate-independent smoothing on the game clock: the same approach per second at any
// frame rate, and no movement at all while game time stands still.
#pragma once
#include <cmath>

#include "common/TimeHandler.h"
#include "platform/math/MathUtil.h"

namespace game {

struct FRILerp {
  static float Factor(float speed) { return 1 - std::exp(-speed * TimeHandler::deltaTime); }
  static float Lerp(float from, float target, float speed) { return eng::Lerp(from, target, Factor(speed)); }
  static float LerpUnclamped(float from, float target, float speed) {
    return eng::LerpUnclamped(from, target, Factor(speed));
  }
  static eng::Vec3 Lerp(eng::Vec3 from, eng::Vec3 target, float speed) {
    return eng::Lerp(from, target, Factor(speed));
  }
  static eng::Vec3 LerpUnclamped(eng::Vec3 from, eng::Vec3 target, float speed) {
    return eng::LerpUnclamped(from, target, Factor(speed));
  }
};

}  // namespace game
