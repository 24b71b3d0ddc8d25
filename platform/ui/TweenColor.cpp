// Colour tween (alpha channel included) on a widget, else on a world sprite.
#include "platform/ui/TweenColor.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UIWidget.h"

namespace eng {
namespace {
Color* Target(const Object& o) {
  if (UIWidget* w = o.Get<UIWidget>()) return &w->color;
  if (SpriteRenderer* s = o.Get<SpriteRenderer>()) return &s->color;
  return nullptr;
}
}  // namespace

TweenColor* TweenColor::Begin(Object& obj, float seconds, Color target) {
  TweenColor* t = Tween::Begin<TweenColor>(obj, seconds);
  Color* c = Target(obj);
  t->from = c ? *c : Color::White();
  t->to = target;
  return t;
}

void TweenColor::OnSample(float amount) {
  if (Color* c = Target(GetObject())) *c = Color::Lerp(from, to, amount);
}

}  // namespace eng
