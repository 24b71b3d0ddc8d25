// A picture widget: a generated shape or an image, stretched or nine-sliced over its rect.
#pragma once
#include "platform/render/Sprite.h"
#include "platform/ui/UIWidget.h"

namespace eng {

class UISprite : public UIWidget {
 public:
  enum class Type {
    Simple,  // the whole picture stretches
    Sliced,  // the picture's border keeps its shape and only the middle stretches
  };

  Sprite sprite;
  Type type = Type::Sliced;  // pictures without a border draw simple either way
  // Scales the sliced border; the border also shrinks with a rect smaller than the picture.
  float borderScale = 1;
  // When set, height follows width at the picture's aspect ratio.
  bool keepAspectFromWidth = false;

  UISprite() = default;
  explicit UISprite(Sprite s, Color c = Color::White()) : sprite(s) { color = c; }

  // Width and height become the picture's size in pixels.
  void MakePixelPerfect();
  // Applies keepAspectFromWidth now (drawing does it too).
  void ApplyAspect();

  void Draw(UIDrawContext& ctx) override;

 protected:
  // Reference pixels per border pixel for this rect (0 for simple drawing).
  float SliceScale(const SpriteFrame& frame) const;
};

}  // namespace eng
