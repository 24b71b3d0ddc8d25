// Rotation tween on the local Euler angles.
#include "platform/ui/TweenRotation.h"

#include "platform/math/MathUtil.h"

namespace eng {

// Turns an object from its current local Euler angles to a target, each axis blended as a plain
// number, so 350 to 10 passes through 180.
TweenRotation* TweenRotation::Begin(Object& obj, float seconds, Vec3 target) {
  TweenRotation* t = Tween::Begin<TweenRotation>(obj, seconds);
  t->from = obj.GetTransform().LocalEulerAngles();
  t->to = target;
  return t;
}

Vec3 TweenRotation::Value() const { return LerpUnclamped(from, to, Amount()); }

void TweenRotation::OnSample(float amount) { GetTransform().SetLocalEulerAngles(LerpUnclamped(from, to, amount)); }

}  // namespace eng
