// The generated shape atlas: every shape is drawn from a signed distance so its edge is
// anti-aliased at any size, with an optional darker rim for the bold outlined look.
#include "platform/render/detail/Atlas.h"

#include <algorithm>
#include <cmath>

namespace eng::detail {

namespace {

struct CellSpec {
  SpriteShape shape;
  bool outlined;
  AtlasCell cell;
};

// Gaps of two transparent pixels keep linear filtering from bleeding between cells.
const CellSpec kCells[] = {
    {SpriteShape::Circle, false, {2, 2, 256, 256}},
    {SpriteShape::Circle, true, {260, 2, 256, 256}},
    {SpriteShape::Ring, false, {518, 2, 256, 256}},
    {SpriteShape::SoftDot, false, {776, 2, 128, 128}},
    {SpriteShape::Square, false, {906, 2, 32, 32}},
    {SpriteShape::RoundedBox, false, {2, 260, 128, 128, {34, 34, 34, 34}}},
    {SpriteShape::RoundedBox, true, {132, 260, 128, 128, {34, 34, 34, 34}}},
    {SpriteShape::Triangle, false, {262, 260, 128, 128}},
    {SpriteShape::Triangle, true, {392, 260, 128, 128}},
    {SpriteShape::Square, true, {522, 260, 128, 128, {14, 14, 14, 14}}},
    {SpriteShape::Capsule, false, {652, 260, 256, 128, {64, 0, 64, 0}}},
    {SpriteShape::Capsule, true, {2, 390, 256, 128, {64, 0, 64, 0}}},
};

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

void Paint(std::vector<uint8_t>& px, const CellSpec& spec) {
  const AtlasCell& c = spec.cell;
  // A pixel and a half of margin so the anti-aliased edge never touches the cell border.
  float hx = c.w * 0.5f - 1.5f, hy = c.h * 0.5f - 1.5f;
  float outline = std::min(c.w, c.h) * (kOutlinePx / 128.f);
  for (int y = 0; y < c.h; ++y) {
    for (int x = 0; x < c.w; ++x) {
      float lx = x + 0.5f - c.w * 0.5f, ly = c.h * 0.5f - (y + 0.5f);
      float shade = 1, alpha;
      if (spec.shape == SpriteShape::Square && !spec.outlined) {
        alpha = 1;
      } else if (spec.shape == SpriteShape::SoftDot) {
        float d = std::sqrt(lx * lx + ly * ly) / std::min(hx, hy);
        float f = Clamp01(1 - d * d);
        alpha = f * f;
      } else {
        float d = ShapeDistance(spec.shape, lx, ly, hx, hy);
        alpha = Clamp01(0.5f - d);
        if (spec.outlined) {
          float inner = Clamp01(0.5f - (d + outline));
          shade = kOutlineShade + (1 - kOutlineShade) * inner;
        }
      }
      uint8_t* p = &px[((c.y + y) * kAtlasWidth + (c.x + x)) * 4];
      uint8_t v = static_cast<uint8_t>(std::lround(shade * 255));
      p[0] = p[1] = p[2] = v;
      p[3] = static_cast<uint8_t>(std::lround(alpha * 255));
    }
  }
}

}  // namespace

float ShapeDistance(SpriteShape shape, float px, float py, float hx, float hy) {
  switch (shape) {
    case SpriteShape::Circle:
    case SpriteShape::SoftDot:
      return std::sqrt(px * px + py * py) - std::min(hx, hy);
    case SpriteShape::Ring: {
      float r = std::min(hx, hy), t = r * 0.28f;
      return std::fabs(std::sqrt(px * px + py * py) - (r - t * 0.5f)) - t * 0.5f;
    }
    case SpriteShape::RoundedBox: {
      float r = std::min(hx, hy) * 0.5f;
      float qx = std::fabs(px) - (hx - r), qy = std::fabs(py) - (hy - r);
      float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
      return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
    }
    case SpriteShape::Capsule: {
      float r = hy;
      float qx = std::max(std::fabs(px) - (hx - r), 0.f);
      return std::sqrt(qx * qx + py * py) - r;
    }
    case SpriteShape::Triangle: {
      // Intersection of three half-planes: the base and the two slanted sides.
      float base = -hy - py;
      float len = std::sqrt(hx * hx + 4 * hy * hy);
      float nx = 2 * hy / len, ny = hx / len;  // outward normal of the right side
      float right = nx * std::fabs(px) + ny * (py - hy);
      return std::max(base, right);
    }
    case SpriteShape::Square:
      return std::max(std::fabs(px) - hx, std::fabs(py) - hy);
    case SpriteShape::None:
      break;
  }
  return 1;
}

AtlasCell CellOf(SpriteShape shape, bool outlined) {
  // Shapes without an outlined variant fall back to their plain cell.
  const AtlasCell* plain = nullptr;
  for (const CellSpec& s : kCells) {
    if (s.shape != shape) continue;
    if (s.outlined == outlined) return s.cell;
    if (!s.outlined) plain = &s.cell;
  }
  return plain ? *plain : AtlasCell{};
}

std::vector<uint8_t> GenerateAtlasPixels() {
  std::vector<uint8_t> px(static_cast<size_t>(kAtlasWidth) * kAtlasHeight * 4, 0);
  // Transparent texels stay white so filtering at edges never darkens a tint.
  for (size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 255;
  for (const CellSpec& s : kCells) Paint(px, s);
  return px;
}

}  // namespace eng::detail
