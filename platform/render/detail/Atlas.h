// Layout and pixels of the generated shape atlas (private to the renderer).
#pragma once
#include <cstdint>
#include <vector>

#include "platform/render/Sprite.h"

namespace eng::detail {

constexpr int kAtlasWidth = 1024, kAtlasHeight = 1024;
// Thickness of the darker rim of outlined shapes, in atlas pixels of a 128-pixel cell.
constexpr float kOutlinePx = 11;
constexpr float kOutlineShade = 0.3f;

struct AtlasCell {
  int x = 0, y = 0, w = 0, h = 0;
  float border[4] = {0, 0, 0, 0};  // nine-slice insets (left, bottom, right, top)
};

AtlasCell CellOf(SpriteShape shape, bool outlined);
// Signed distance in pixels (negative inside) of a point relative to a shape's centre, y up, for
// a shape whose half extents are (hx, hy). The soft dot measures as a circle.
float ShapeDistance(SpriteShape shape, float px, float py, float hx, float hy);
// RGBA bytes (r, g, b, a per pixel), rows top to bottom, straight (not premultiplied) alpha.
std::vector<uint8_t> GenerateAtlasPixels();

}  // namespace eng::detail
