// Picture widget drawing.
#include "platform/ui/UISprite.h"

#include <algorithm>

#include "platform/render/UIDrawContext.h"

namespace eng {

void UISprite::MakePixelPerfect() {
  Vec2 px = sprite.NativeSize();
  if (px.x > 0 && px.y > 0) SetSize(px);
}

void UISprite::ApplyAspect() {
  if (!keepAspectFromWidth) return;
  Vec2 px = sprite.NativeSize();
  if (px.x > 0) height = width * px.y / px.x;
}

float UISprite::SliceScale(const SpriteFrame& f) const {
  if (type != Type::Sliced || !f.HasBorder() || f.pixelSize.x <= 0 || f.pixelSize.y <= 0) return 0;
  // A bar thinner than the picture gets proportionally smaller corners, so a slim capsule
  // keeps round ends instead of squashed ones.
  float fit = std::min({1.f, width / f.pixelSize.x, height / f.pixelSize.y});
  return std::max(borderScale * fit, 1e-3f);
}

void UISprite::Draw(UIDrawContext& ctx) {
  if (!sprite) return;
  ApplyAspect();
  SpriteFrame f = sprite.Frame();
  ctx.Sprite(f, LocalRect(), color, SliceScale(f));
}

}  // namespace eng
