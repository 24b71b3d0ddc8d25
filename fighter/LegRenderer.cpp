// Segments are placed on the curve and turned along the chain: one-sided at the ends, the
// neighbours' average inside.
#include "fighter/LegRenderer.h"

#include <optional>
#include <string>

#include "fighter/BezierChain.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

// Builds a leg from overlapping circles, each a rim sprite with a smaller fill above it, and lays
// them along the curve late in every frame whose placements are read. Build keeps references to
// nodes for placing and to fills for recolouring.
void LegRenderer::Build() {
  const eng::Sprite circle = eng::Sprite::Generated(eng::SpriteShape::Circle);
  for (int i = 0; i < segmentCount; ++i) {
    eng::Object& o = GetWorld().CreateObject("Segment" + std::to_string(i), &GetTransform());
    // The outline shows on both sides: 0.14 + 2 * 0.05 gives a 0.24 rim.
    const float rimSize = width + 2 * outlineWidth;
    auto* rim = o.Add<eng::SpriteRenderer>(circle, outlineColor, eng::Vec2{rimSize, rimSize});
    auto* fill = o.Add<eng::SpriteRenderer>(circle, color, eng::Vec2{width, width});
    rim->sortingLayer = fill->sortingLayer = sortingLayer;
    rim->orderInLayer = orderInLayer;
    fill->orderInLayer = orderInLayer + 1;
    if (i == segmentCount - 1) o.GetTransform().SetLocalScale({0, 0, 0});
    segments.emplace_back(&o);
    fills.emplace_back(fill);
  }
}

void LegRenderer::SetColor(eng::Color c) {
  // Stored too, so a colour set before Build still applies.
  color = c;
  for (auto& f : fills) {
    if (eng::SpriteRenderer* sr = f.Get()) sr->color = c;
  }
}

void LegRenderer::LateUpdate() {
  if (!GetWorld().DrawnPlacementsRead()) return;
  // With no result, t keeps its last value.
  if (const std::optional<float> placed = BezierChain::Place(segments, start, mid, end)) t = *placed;
}

}  // namespace game
