// Progress stepping of the UI toolkit's tweens: delay, direction, and the three styles.
#include "platform/ui/Tween.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/math/MathUtil.h"

namespace eng {

float Tween::Amount() const { return curve.Empty() ? factor : curve.Evaluate(factor); }

void Tween::Sample(float f) {
  factor = Clamp01(f);
  OnSample(Amount());
}

void Tween::ResetToBeginning() {
  delayArmed = false;
  Sample(forward ? 0.f : 1.f);
}

void Tween::Restart() {
  forward = true;
  factor = 0;
  delayArmed = false;
  SetEnabled(true);
}

void Tween::Play(bool fwd) {
  forward = fwd;
  SetEnabled(true);
}

void Tween::Update() { Advance(ignoreTimeScale ? Time::unscaledDeltaTime : Time::deltaTime); }

void Tween::Advance(float dt) {
  if (!delayArmed) {
    delayLeft = delay;
    delayArmed = true;
  }
  if (delayLeft > 0) {
    if (dt <= delayLeft) {
      delayLeft -= dt;
      return;
    }
    dt -= delayLeft;  // the rest of this frame already counts as progress
    delayLeft = 0;
  }

  const float end = forward ? 1.f : 0.f;
  if (duration <= 0) {
    // Instant: a Once tween lands on its end; the repeating styles have no period to run.
    Sample(end);
    if (style == Style::Once) Finish();
    return;
  }

  float f = factor + (forward ? dt : -dt) / duration;
  switch (style) {
    case Style::Once:
      if (forward ? f >= 1.f : f <= 0.f) {
        Sample(end);
        Finish();
        return;
      }
      break;
    case Style::Loop:
      f -= std::floor(f);
      break;
    case Style::PingPong: {
      // Each whole unit crossed is one reflection; an odd count turns the direction.
      float k = std::floor(f);
      float rest = f - k;
      if (static_cast<long>(k) % 2 != 0) {
        f = 1.f - rest;
        forward = !forward;
      } else {
        f = rest;
      }
      break;
    }
  }
  Sample(f);
}

void Tween::Finish() {
  SetEnabled(false);
  onFinished.Invoke();
}

}  // namespace eng
