// Simple and nine-sliced sprite quads.
#include "platform/render/SpriteMesh.h"

#include <algorithm>

#include "platform/render/Screen.h"

namespace eng {

bool OutsideView(const Vec2 c[4]) {
  float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
  float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  return x1 < 0 || y1 < 0 || x0 > Screen::Width() || y0 > Screen::Height();
}

bool AppendSprite(DrawList& list, const SortKey& key, const SpriteFrame& frame, const Affine2& toLogical,
                  const Rect& local, Color8 color, const SpriteMeshOptions& opt) {
  if (frame.texture == texture_key::kNone || color.a == 0) return false;
  // Flipping mirrors the geometry about the local origin (the pivot), like turning the
  // object half round about that axis; it works for slices too.
  Affine2 m = toLogical;
  if (opt.flipX || opt.flipY) m = m * Affine2{opt.flipX ? -1.f : 1.f, 0, 0, opt.flipY ? -1.f : 1.f, 0, 0};

  Vec2 corners[4] = {m.Apply({local.x, local.y}), m.Apply({local.x + local.w, local.y}),
                     m.Apply({local.x + local.w, local.y + local.h}), m.Apply({local.x, local.y + local.h})};
  if (OutsideView(corners)) return false;

  list.Begin(key, frame.texture, opt.clip);
  if (opt.sliceScale <= 0 || !frame.HasBorder()) {
    Vec2 uv[4] = {{frame.uv0.x, frame.uv1.y}, {frame.uv1.x, frame.uv1.y}, {frame.uv1.x, frame.uv0.y}, frame.uv0};
    list.Quad(corners, uv, color);
    return true;
  }

  // Border widths in local units; shrink them together when the rect is smaller.
  float l = frame.border[0] * opt.sliceScale, b = frame.border[1] * opt.sliceScale;
  float r = frame.border[2] * opt.sliceScale, t = frame.border[3] * opt.sliceScale;
  float fx = l + r > local.w && l + r > 0 ? local.w / (l + r) : 1;
  float fy = b + t > local.h && b + t > 0 ? local.h / (b + t) : 1;
  l *= fx;
  r *= fx;
  b *= fy;
  t *= fy;
  float xs[4] = {local.x, local.x + l, local.x + local.w - r, local.x + local.w};
  float ys[4] = {local.y, local.y + b, local.y + local.h - t, local.y + local.h};
  Vec2 du = frame.uv1 - frame.uv0;
  float us[4] = {frame.uv0.x, frame.uv0.x + du.x * frame.border[0] / frame.pixelSize.x,
                 frame.uv1.x - du.x * frame.border[2] / frame.pixelSize.x, frame.uv1.x};
  // v runs top to bottom while local y runs bottom to top.
  float vs[4] = {frame.uv1.y, frame.uv1.y - du.y * frame.border[1] / frame.pixelSize.y,
                 frame.uv0.y + du.y * frame.border[3] / frame.pixelSize.y, frame.uv0.y};
  int first = -1;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) {
      int v = list.Vertex(m.Apply({xs[i], ys[j]}), color, {us[i], vs[j]});
      if (first < 0) first = v;
    }
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      int v00 = first + j * 4 + i;
      list.Triangle(v00, v00 + 1, v00 + 5);
      list.Triangle(v00, v00 + 5, v00 + 4);
    }
  return true;
}

}  // namespace eng
