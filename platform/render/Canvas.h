// A picture painted by code: the atlas's shapes, anti-aliased from their signed distance, laid
// over one another in any colour, size and turn, then made a sprite like an image file. Used for
// pictures of many colours (icons) that one tinted atlas shape cannot show.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/render/Sprite.h"

namespace eng {

class Canvas {
 public:
  // Transparent, `width` x `height` pixels (each at least 1).
  Canvas(int width, int height);

  int Width() const { return width; }
  int Height() const { return height; }
  // Lays `shape` over the picture: centred at `center` (pixels from the picture's centre, y up),
  // `size` across before turning `degrees` anticlockwise. `grow` widens the shape by that many
  // pixels all round (a silhouette's outline is the same parts grown, painted first).
  void Fill(SpriteShape shape, Vec2 center, Vec2 size, Color color, float degrees = 0, float grow = 0);
  // Straight-alpha RGBA, rows top to bottom.
  const std::vector<uint8_t>& Pixels() const { return pixels; }
  Color At(int x, int y) const;  // x from the left, y from the top
  // The picture as a sprite of its pixel size. The first picture made under a name stays that
  // name's for the whole run (renderers keep its texture), so later calls return it unchanged.
  Sprite ToSprite(std::string_view name) const;

 private:
  int width, height;
  std::vector<uint8_t> pixels;
};

}  // namespace eng
