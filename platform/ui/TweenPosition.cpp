// Position tween: unclamped interpolation so overshooting curves can bounce past the end.
#include "platform/ui/TweenPosition.h"

#include "platform/math/MathUtil.h"

namespace eng {

TweenPosition* TweenPosition::Begin(Object& obj, float seconds, Vec3 target, bool world) {
  Transform& tr = obj.GetTransform();
  TweenPosition* t = Tween::Begin<TweenPosition>(obj, seconds);
  t->worldSpace = world;
  t->from = world ? tr.Position() : tr.LocalPosition();
  t->to = target;
  return t;
}

Vec3 TweenPosition::Value() const { return LerpUnclamped(from, to, Amount()); }

void TweenPosition::OnSample(float amount) {
  Vec3 p = LerpUnclamped(from, to, amount);
  if (worldSpace) {
    GetTransform().SetPosition(p);
  } else {
    GetTransform().SetLocalPosition(p);
  }
}

}  // namespace eng
