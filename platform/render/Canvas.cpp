// Painting shapes into a picture of its own.
#include "platform/render/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/detail/Atlas.h"
#include "platform/render/detail/ImageLibrary.h"

namespace eng {

// Paints shapes into a byte buffer that starts fully transparent. Fill visits the pixels under a
// shape, takes each one's coverage from its distance to the outline and blends the colour over
// what is there, so later calls lie on top. ToSprite hands the result to the ImageLibrary under a
// name. The buffer is sized from the clamped members, so width and height must stay declared
// before pixels.
Canvas::Canvas(int w, int h)
    : width(std::max(w, 1)), height(std::max(h, 1)), pixels(static_cast<size_t>(width) * height * 4, 0) {}

void Canvas::Fill(SpriteShape shape, Vec2 center, Vec2 size, Color color, float degrees, float grow) {
  if (shape == SpriteShape::None || size.x <= 0 || size.y <= 0) return;
  const float hx = size.x * 0.5f, hy = size.y * 0.5f;
  const float rad = degrees * std::numbers::pi_v<float> / 180.f;
  const float c = std::cos(rad), s = std::sin(rad);
  // Only the pixels under the turned shape's bounds (and a pixel of edge) are visited.
  const float ex = std::fabs(c) * hx + std::fabs(s) * hy + grow + 1;
  const float ey = std::fabs(s) * hx + std::fabs(c) * hy + grow + 1;
  const float cx = width * 0.5f + center.x, cy = height * 0.5f - center.y;  // in pixel rows
  // Clamping to the picture keeps the pixel index below in bounds.
  const int x0 = std::max(0, static_cast<int>(std::floor(cx - ex))),
            x1 = std::min(width, static_cast<int>(cx + ex) + 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(cy - ey))),
            y1 = std::min(height, static_cast<int>(cy + ey) + 1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      // Into the shape's own frame: y up, turned back by `degrees`.
      const float dx = x + 0.5f - cx, dy = cy - (y + 0.5f);
      // The inverse turn: at 90 degrees a pixel 10 above the centre reads the shape at lx 10, ly
      // 0, its right side.
      const float lx = c * dx + s * dy, ly = -s * dx + c * dy;
      float alpha;
      if (shape == SpriteShape::SoftDot) {
        const float d = std::sqrt(lx * lx + ly * ly) / std::min(hx, hy);
        const float f = std::clamp(1 - d * d, 0.f, 1.f);
        alpha = f * f;
      } else {
        // Distance is negative inside, so coverage runs from 1 half a pixel within the edge to 0
        // half a pixel beyond it; a grow of 2 moves that edge out by 2 pixels.
        alpha = std::clamp(0.5f - (detail::ShapeDistance(shape, lx, ly, hx, hy) - grow), 0.f, 1.f);
      }
      alpha *= color.a;
      // Skipping these also keeps oa above zero for the division below.
      if (alpha <= 0) continue;
      // "Over" in straight alpha.
      uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
      const float da = p[3] / 255.f;
      // Dividing by oa keeps colours undimmed: half-opaque red on an empty pixel stores full red
      // with alpha 0.5, while on opaque blue it gives half of each.
      const float oa = alpha + da * (1 - alpha);
      const float src[3] = {color.r, color.g, color.b};
      for (int k = 0; k < 3; ++k) {
        const float v = (src[k] * alpha + p[k] / 255.f * da * (1 - alpha)) / oa;
        p[k] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
      }
      p[3] = static_cast<uint8_t>(std::lround(oa * 255));
    }
  }
}

Color Canvas::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

Sprite Canvas::ToSprite(std::string_view name) const {
  Sprite s;
  s.image = detail::ImageLibrary::Adopt(name, width, height, pixels);
  return s;
}

}  // namespace eng
