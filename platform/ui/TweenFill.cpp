// Fill tween on a filled sprite's fill amount.
#include "platform/ui/TweenFill.h"

#include "platform/math/MathUtil.h"
#include "platform/ui/UIFilledSprite.h"

namespace eng {

// Runs a bar's fill from its present amount, or from 0 without a bar, to a target.
TweenFill* TweenFill::Begin(Object& obj, float seconds, float target) {
  TweenFill* t = Tween::Begin<TweenFill>(obj, seconds);
  UIFilledSprite* s = obj.Get<UIFilledSprite>();
  t->from = s ? s->FillAmount() : 0.f;
  t->to = target;
  return t;
}

float TweenFill::Value() const { return Clamp01(LerpUnclamped(from, to, Amount())); }

// Passed on unclamped; SetFillAmount cuts an overshoot such as 1.1 back to 1.
void TweenFill::OnSample(float amount) {
  if (UIFilledSprite* s = Get<UIFilledSprite>()) s->SetFillAmount(LerpUnclamped(from, to, amount));
}

}  // namespace eng
