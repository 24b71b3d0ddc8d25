// Widget drawing helpers.
#include "platform/render/UIDrawContext.h"

namespace eng {

// Both helpers hand the context's placement, key, clip and alpha-scaled tint to AppendSprite;
// Image wraps a bare texture and uv range in a temporary frame without slicing, so it stretches
// whole.
void UIDrawContext::Sprite(const SpriteFrame& frame, const Rect& local, Color color, float sliceScale) {
  SpriteMeshOptions opt;
  opt.clip = clip;
  opt.sliceScale = sliceScale;
  AppendSprite(list, key, frame, toLogical, local, Tint(color), opt);
}

void UIDrawContext::Image(TextureKey texture, const Rect& local, Vec2 uv0, Vec2 uv1, Color color) {
  SpriteFrame f;
  f.texture = texture;
  f.uv0 = uv0;
  f.uv1 = uv1;
  SpriteMeshOptions opt;
  opt.clip = clip;
  AppendSprite(list, key, f, toLogical, local, Tint(color), opt);
}

}  // namespace eng
