// What a UI widget draws with: the draw list positioned at the widget (its space -> logical
// pixels), its folded alpha, its clip, and text images from the renderer's cache.
#pragma once
#include <string_view>

#include "platform/math/Color.h"
#include "platform/render/Affine2.h"
#include "platform/render/DrawList.h"
#include "platform/render/Font.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMesh.h"

namespace eng {

// A rasterised text block: the fill half and (when outlined) the outline half of one texture.
struct TextImage {
  TextureKey texture = texture_key::kNone;
  Vec2 size;  // reference pixels, outline included
  Vec2 fillUv0, fillUv1, outlineUv0, outlineUv1;
  bool hasOutline = false;
};

// The renderer's side: text images cached by (text, size, outline, alignment).
class TextSource {
 public:
  virtual ~TextSource() = default;
  virtual TextImage Text(std::string_view text, float pixelSize, float outline, TextAlign align) = 0;
};

class UIDrawContext {
 public:
  UIDrawContext(DrawList& list, TextSource* text) : list(list), text(text) {}

  DrawList& List() { return list; }
  // Widget space (reference pixels around the pivot, y up) -> logical pixels.
  Affine2 toLogical;
  float alpha = 1;  // the widget's FinalAlpha
  int clip = -1;
  SortKey key;

  Color8 Tint(Color c) const { return Color8::From(c.WithAlpha(c.a * alpha)); }
  // A sprite over `local`; nine-sliced when sliceScale > 0 (reference pixels per border pixel).
  void Sprite(const SpriteFrame& frame, const Rect& local, Color color, float sliceScale = 0);
  TextImage Text(std::string_view s, float pixelSize, float outline, TextAlign align) {
    return text ? text->Text(s, pixelSize, outline, align) : TextImage{};
  }
  // One textured quad over `local` with uv corners (uv0 top-left, uv1 bottom-right).
  void Image(TextureKey texture, const Rect& local, Vec2 uv0, Vec2 uv1, Color color);

 private:
  DrawList& list;
  TextSource* text;
};

}  // namespace eng
