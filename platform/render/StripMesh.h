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

// Drops, in place, the points the strip would draw the same without: each lies within
// `tolerance` (world units) of the straight run between the points kept either side of it, and
// has about the width and colour that run gives it there. The ends always stay. Returns the count
// left; a tolerance of 0 keeps everything.
int SimplifyStrip(StripPoint* points, int count, float tolerance);

}  // namespace eng
