// Partial fills. Filled sprites always stretch (no slicing): the cut edge would otherwise
// have to split the border cells.
#include "platform/ui/UIFilledSprite.h"

#include <algorithm>
#include <cmath>

#include "platform/render/UIDrawContext.h"

namespace eng {

// Shows part of a sprite by cutting the rect and its texture coordinates by the same fraction, so
// the picture is cropped rather than squeezed. Draw skips an empty fill, hands a full one over
// whole, and sends the rest to a bar cut or to the triangle fan of DrawRadial. NaN is tested first
// because clamp would let it through.
void UIFilledSprite::SetFillAmount(float amount) {
  fillAmount = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f);
}

void UIFilledSprite::Draw(UIDrawContext& ctx) {
  if (!sprite || fillAmount <= 0) return;
  ApplyAspect();
  SpriteFrame f = sprite.Frame();
  Rect r = LocalRect();
  if (fillAmount >= 1) {
    ctx.Sprite(f, r, color);
    return;
  }
  float a = fillAmount;
  Vec2 du = f.uv1 - f.uv0;
  if (fillKind == FillKind::Horizontal) {
    float w = r.w * a, cut = du.x * a;
    if (!reverse)
      ctx.Image(f.texture, {r.x, r.y, w, r.h}, f.uv0, {f.uv0.x + cut, f.uv1.y}, color);
    else
      ctx.Image(f.texture, {r.x + r.w - w, r.y, w, r.h}, {f.uv1.x - cut, f.uv0.y}, f.uv1, color);
  } else if (fillKind == FillKind::Vertical) {
    // Texture v runs downwards, local y upwards.
    float h = r.h * a, cut = du.y * a;
    // With v from 0 to 1 and a fill of 0.25, the bottom quarter shows v 0.75 to 1.
    if (!reverse)
      ctx.Image(f.texture, {r.x, r.y, r.w, h}, {f.uv0.x, f.uv1.y - cut}, f.uv1, color);
    else
      ctx.Image(f.texture, {r.x, r.y + r.h - h, r.w, h}, f.uv0, {f.uv1.x, f.uv0.y + cut}, color);
  } else {
    DrawRadial(ctx, f, r);
  }
}

void UIFilledSprite::DrawRadial(UIDrawContext& ctx, const SpriteFrame& f, const Rect& r) {
  constexpr float kTau = 6.2831853f;
  Vec2 c = r.Center();
  float hw = r.w * 0.5f, hh = r.h * 0.5f;
  if (hw <= 0 || hh <= 0) return;
  auto toUv = [&](Vec2 p) {
    return Vec2{f.uv0.x + (f.uv1.x - f.uv0.x) * (p.x - r.x) / r.w, f.uv1.y - (f.uv1.y - f.uv0.y) * (p.y - r.y) / r.h};
  };
  // Angle measured clockwise from straight up; the point where that ray leaves the rect.
  float side = reverse ? -1.f : 1.f;
  // The nearer side ends the ray; 1e30 rules out a side pair the ray runs parallel to, avoiding a
  // division by almost zero.
  auto edge = [&](float angle) {
    Vec2 d{std::sin(angle) * side, std::cos(angle)};
    float t = std::min(std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e30f,
                       std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e30f);
    return c + d * t;
  };
  // Angle to the first corner, 45 degrees in a square; symmetry gives 135, 225 and 315.
  float corner = std::atan2(hw, hh);
  const float corners[4] = {corner, kTau * 0.5f - corner, kTau * 0.5f + corner, kTau - corner};
  float end = fillAmount * kTau;

  DrawList& list = ctx.List();
  Color8 tint = ctx.Tint(color);
  list.Begin(ctx.key, f.texture, ctx.clip);
  auto vertex = [&](Vec2 p) { return list.Vertex(ctx.toLogical.Apply(p), tint, toUv(p)); };
  int centre = vertex(c);
  int prev = vertex(edge(0));
  for (float a : corners) {
    // Corners must come in rising order for this stop. A square filled to 0.375 ends at 135
    // degrees, so its fan needs only the 45 degree corner.
    if (a >= end) break;
    int v = vertex(edge(a));
    list.Triangle(centre, prev, v);
    prev = v;
  }
  int last = vertex(edge(end));
  list.Triangle(centre, prev, last);
}

}  // namespace eng
