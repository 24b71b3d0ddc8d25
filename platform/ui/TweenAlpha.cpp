// Alpha tween on a widget, else on a world sprite.
#include "platform/ui/TweenAlpha.h"

#include "platform/math/MathUtil.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UIWidget.h"

namespace eng {

TweenAlpha* TweenAlpha::Begin(Object& obj, float seconds, float target) {
  TweenAlpha* t = Tween::Begin<TweenAlpha>(obj, seconds);
  if (UIWidget* w = obj.Get<UIWidget>()) {
    t->from = w->alpha;
  } else if (SpriteRenderer* s = obj.Get<SpriteRenderer>()) {
    t->from = s->color.a;
  } else {
    t->from = 1;
  }
  t->to = target;
  return t;
}

// Clamped: an overshooting curve must not push alpha outside 0..1.
float TweenAlpha::Value() const { return Lerp(from, to, Amount()); }

void TweenAlpha::OnSample(float amount) {
  float a = Lerp(from, to, amount);
  if (UIWidget* w = Get<UIWidget>()) {
    w->alpha = a;
  } else if (SpriteRenderer* s = Get<SpriteRenderer>()) {
    s->color.a = a;
  }
}

}  // namespace eng
