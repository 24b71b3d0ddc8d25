// Geometry helpers shared by world sprites and UI widgets: a sprite frame stretched or
// nine-sliced over a local rect, carried into logical pixels by one affine map.
#pragma once
#include "platform/render/Affine2.h"
#include "platform/render/DrawList.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UIWidget.h"

namespace eng {

struct SpriteMeshOptions {
  bool flipX = false, flipY = false;  // mirror about the local origin (the pivot)
  // Nine-slice when > 0: local units per border pixel (the frame's insets keep their size
  // and only the middle stretches). 0 stretches the whole frame.
  float sliceScale = 0;
  int clip = -1;
};

// Starts an item and appends the sprite over `local` (y up). Returns false, appending
// nothing, when the frame is empty or the quad lies wholly outside the logical view.
bool AppendSprite(DrawList& list, const SortKey& key, const SpriteFrame& frame, const Affine2& toLogical,
                  const Rect& local, Color8 color, const SpriteMeshOptions& options = {});

// True when a quad with these logical corners cannot touch the logical view.
bool OutsideView(const Vec2 corners[4]);

}  // namespace eng
