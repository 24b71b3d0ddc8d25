// A polyline with per-point width and colour as one triangle strip (ropes, lines, trails).
#pragma once
#include "platform/render/Affine2.h"
#include "platform/render/DrawList.h"

namespace eng {

struct StripPoint {
  Vec2 pos;     // world units
  float width;  // world units
  Color8 color;
};

// Starts an item on the atlas' solid texels and appends the strip; fewer than two distinct
// points draw nothing. Corners are mitred, with the mitre capped at twice the width.
void AppendStrip(DrawList& list, const SortKey& key, const StripPoint* points, int count, const Affine2& toLogical);

}  // namespace eng
