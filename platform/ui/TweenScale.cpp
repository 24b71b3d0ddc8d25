// Scale tween on the local scale.
#include "platform/ui/TweenScale.h"

#include "platform/math/MathUtil.h"

namespace eng {

// Scales an object from its present local scale to a target, unclamped, so amount 1.1 between 1
// and 2 gives 2.1.
TweenScale* TweenScale::Begin(Object& obj, float seconds, Vec3 target) {
  TweenScale* t = Tween::Begin<TweenScale>(obj, seconds);
  t->from = obj.GetTransform().LocalScale();
  t->to = target;
  return t;
}

Vec3 TweenScale::Value() const { return LerpUnclamped(from, to, Amount()); }

void TweenScale::OnSample(float amount) { GetTransform().SetLocalScale(LerpUnclamped(from, to, amount)); }

}  // namespace eng
