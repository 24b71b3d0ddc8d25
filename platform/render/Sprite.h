// A picture to draw: one of the generated shapes of the shape atlas (the common case, so
// the world batches into few draw calls) or an image file from assets/.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/math/Vector.h"
#include "platform/render/DrawList.h"

namespace eng {

enum class SpriteShape : uint8_t {
  None,
  Square,
  Circle,
  Ring,
  RoundedBox,
  Capsule,   // horizontal, 2:1; its round ends survive horizontal stretching when sliced
  Triangle,  // apex up
  SoftDot,   // radial fall-off, for particles and glows
};

// Where a sprite's pixels are: texture, uv corners (uv0 top-left, uv1 bottom-right),
// native size and the nine-slice insets that must not stretch (left, bottom, right, top).
struct SpriteFrame {
  TextureKey texture = texture_key::kNone;
  Vec2 uv0, uv1{1, 1};
  Vec2 pixelSize;
  float border[4] = {0, 0, 0, 0};
  bool HasBorder() const { return border[0] + border[1] + border[2] + border[3] > 0; }
};

class Sprite {
 public:
  Sprite() = default;  // draws nothing
  // Outlined shapes carry a darker rim (30% of the tint) drawn into the atlas.
  static Sprite Generated(SpriteShape shape, bool outlined = false);
  // A file under assets/ (or an absolute path), loaded on first use. A missing or broken
  // file logs one error and draws nothing.
  static Sprite Load(std::string_view assetPath);

  bool IsValid() const { return shape != SpriteShape::None || image >= 0; }
  explicit operator bool() const { return IsValid(); }
  SpriteShape Shape() const { return shape; }
  bool Outlined() const { return outlined; }
  bool IsImage() const { return image >= 0; }
  std::string Path() const;  // empty for generated shapes
  Vec2 NativeSize() const { return Frame().pixelSize; }
  SpriteFrame Frame() const;
  bool operator==(const Sprite&) const = default;

 private:
  friend class Canvas;  // makes sprites of painted pictures
  SpriteShape shape = SpriteShape::None;
  bool outlined = false;
  int image = -1;
};

// A white texel region of the atlas: untextured geometry (lines, trails, fills) samples it
// so it batches together with shapes.
SpriteFrame SolidFrame();

}  // namespace eng
