// Draws one sprite on the world plane with its object's placement.
#pragma once
#include "platform/math/Color.h"
#include "platform/render/Drawable.h"
#include "platform/render/Sprite.h"

namespace eng {

class SpriteRenderer : public Drawable {
 public:
  enum class DrawMode { Simple, Sliced };

  Sprite sprite;
  Vec2 size{1, 1};         // world units, before the transform's scale
  Vec2 pivot{0.5f, 0.5f};  // (0,0) bottom-left, (1,1) top-right
  Color color = Color::White();
  bool flipX = false, flipY = false;  // mirror about the pivot
  DrawMode drawMode = DrawMode::Simple;
  float pixelsPerUnit = 100;  // how big a sliced sprite's border pixels are in the world

  SpriteRenderer() = default;
  explicit SpriteRenderer(Sprite s, Color c = Color::White(), Vec2 worldSize = {1, 1})
      : sprite(s), size(worldSize), color(c) {}

  // Sets size from the sprite's pixel size at `pixelsPerUnit`.
  void SetNativeSize();
  void Submit(DrawList& list, const CameraView& view, const Affine2& toLogical) override;
};

}  // namespace eng
