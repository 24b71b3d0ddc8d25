// Round segments overlap along the curve, so the arm reads as one smooth tube at any bend; the
// last one is scaled to nothing, as the hand is the chain's end, not a segment of it.
#include "fighter/ArmRenderer.h"

#include <string>

#include "fighter/BezierChain.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

void ArmRenderer::Build() {
  for (int i = 0; i < segmentCount; ++i) {
    eng::Object& o = GetWorld().CreateObject("Segment" + std::to_string(i), &GetTransform());
    const eng::Sprite circle = eng::Sprite::Generated(eng::SpriteShape::Circle);
    auto* rim =
        o.Add<eng::SpriteRenderer>(circle, outlineColor, eng::Vec2{width + 2 * outlineWidth, width + 2 * outlineWidth});
    auto* fill = o.Add<eng::SpriteRenderer>(circle, color, eng::Vec2{width, width});
    for (eng::SpriteRenderer* sr : {rim, fill}) sr->sortingLayer = sortingLayer;
    if (i == segmentCount - 1) o.GetTransform().SetLocalScale({0, 0, 0});
    segments.emplace_back(&o);
    rims.emplace_back(rim);
    fills.emplace_back(fill);
  }
  SetInFront(inFront);
}

void ArmRenderer::SetInFront(bool front) {
  inFront = front;
  const int order = front ? frontOrder : backOrder;
  for (auto& r : rims) {
    if (eng::SpriteRenderer* sr = r.Get()) sr->orderInLayer = order;
  }
  for (auto& f : fills) {
    if (eng::SpriteRenderer* sr = f.Get()) sr->orderInLayer = order + 1;
  }
}

void ArmRenderer::SetColor(eng::Color c) {
  color = c;
  for (auto& f : fills) {
    if (eng::SpriteRenderer* sr = f.Get()) sr->color = c;
  }
}

void ArmRenderer::LateUpdate() {
  if (GetWorld().DrawnPlacementsRead()) BezierChain::Place(segments, start, mid, end);
}

}  // namespace game
