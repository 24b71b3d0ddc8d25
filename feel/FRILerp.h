// Frame-rate-independent smoothing on the game clock: each helper blends by 1 - e^(-speed * dt),
// so the approach per second is the same at any frame rate, and nothing moves while game time
// stands still.
#pragma once
#include <cmath>

#include "common/TimeHandler.h"
#include "platform/math/MathUtil.h"
#include "platform/math/Quat.h"

namespace game {

struct FRILerp {
  // The blend factor of one frame of game time, or of `dt` seconds for a caller on another clock.
  static float Factor(float speed) { return Factor(speed, TimeHandler::DeltaTime()); }
  static float Factor(float speed, float dt) { return 1 - std::exp(-speed * dt); }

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
  // Rotations blend along the shortest arc; the factor stays within 0..1 for any speed of 0 or
  // more, so the clamped and unclamped forms differ only for a negative speed (which is held at
  // no blend rather than turned away).
  static eng::Quat Lerp(eng::Quat from, eng::Quat target, float speed) {
    return eng::Quat::Slerp(from, target, Factor(speed));
  }
  static eng::Quat LerpUnclamped(eng::Quat from, eng::Quat target, float speed) {
    return eng::Quat::Slerp(from, target, Factor(speed));
  }
  static eng::Vec3 Slerp(eng::Vec3 from, eng::Vec3 target, float speed) {
    return eng::Slerp(from, target, Factor(speed));
  }
  static eng::Vec3 SlerpUnclamped(eng::Vec3 from, eng::Vec3 target, float speed) {
    return eng::SlerpUnclamped(from, target, Factor(speed));
  }
};

}  // namespace game
