// Base of the UI toolkit's tweens: a 0..1 progress driven by engine time that the concrete
// kinds (position, rotation, scale, alpha, colour, fill) turn into a value.
#pragma once
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/math/Curve.h"

namespace eng {

class Tween : public Component {
 public:
  enum class Style { Once, Loop, PingPong };

  float duration = 1;
  // Waited once per run from the beginning: before the first play and after each
  // ResetToBeginning, not when a running or finished tween merely changes direction.
  float delay = 0;
  Curve curve = Curve::EaseInOut();  // maps Factor() to Amount(); an empty curve is linear
  Style style = Style::Once;
  bool ignoreTimeScale = false;  // unscaled engine time instead of the scaled one
  // Raised when a Once tween reaches the end of its direction (after it has disabled itself,
  // so a handler may play it again). Loop and PingPong tweens never finish.
  AuthoredEvent onFinished;

  // Back to the start of the current direction (0 forward, 1 reverse), re-arms the delay
  // and applies the start value at once, so a replayed label or map piece jumps back.
  void ResetToBeginning();
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  // Sets the direction and enables the tween; it carries on from its current factor.
  void Play(bool forward);
  // Sets the linear progress and applies the value; does not change playing state.
  void Sample(float factor);

  float Factor() const { return factor; }  // linear progress 0..1
  float Amount() const;                    // the curve applied to Factor()
  bool IsForward() const { return forward; }
  bool IsPlaying() const { return IsActiveAndEnabled(); }

  // Adds (or reuses) a T on `obj`, sets its duration and plays it forward from the start
  // without touching its from/to; the typed helpers of each kind set those.
  template <class T>
  static T* Begin(Object& obj, float seconds) {
    T* t = obj.GetOrAdd<T>();
    t->duration = seconds;
    t->Restart();
    return t;
  }

 protected:
  void Update() override;
  // Applies the value for a curve-mapped amount (may leave 0..1 for overshooting curves).
  virtual void OnSample(float amount) = 0;
  // Rewinds to 0 forward and enables, without applying a value until the first step.
  void Restart();

 private:
  void Advance(float dt);
  void Finish();

  float factor = 0;
  float delayLeft = 0;
  bool forward = true;
  bool delayArmed = false;  // false: take `delay` afresh at the next step
};

}  // namespace eng
