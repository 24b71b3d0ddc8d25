// World sprites: the x-y part of the world matrix maps the local rect, so turning about y
// mirrors or flattens the picture the way the fighters' limbs expect.
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Transform.h"
#include "platform/render/SpriteMesh.h"

namespace eng {

void SpriteRenderer::SetNativeSize() {
  Vec2 px = sprite.NativeSize();
  if (pixelsPerUnit > 0) size = px / pixelsPerUnit;
}

void SpriteRenderer::Submit(DrawList& list, const CameraView&, const Affine2& toLogical) {
  if (!sprite) return;
  const Matrix34 world = GetTransform().DrawWorld();
  Affine2 m = toLogical * Affine2::FromMatrixXY(world);
  Rect local{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  SpriteMeshOptions opt;
  opt.flipX = flipX;
  opt.flipY = flipY;
  if (drawMode == DrawMode::Sliced && pixelsPerUnit > 0) opt.sliceScale = 1 / pixelsPerUnit;
  AppendSprite(list, WorldKey(world.m[2][3]), sprite.Frame(), m, local, Color8::From(color), opt);
}

}  // namespace eng
