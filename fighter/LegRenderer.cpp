// Segments are placed on the curve and turned along the chain: one-sided at the ends, the
// neighbours' average inside.
#include "fighter/LegRenderer.h"

#include <string>

#include "fighter/BezierCurve.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

void LegRenderer::Build() {
  const eng::Sprite circle = eng::Sprite::Generated(eng::SpriteShape::Circle);
  for (int i = 0; i < segmentCount; ++i) {
    eng::Object& o = GetWorld().CreateObject("Segment" + std::to_string(i), &GetTransform());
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
  color = c;
  for (auto& f : fills) {
    if (eng::SpriteRenderer* sr = f.Get()) sr->color = c;
  }
}

void LegRenderer::LateUpdate() {
  const eng::Object* s = start.Get();
  const eng::Object* m = mid.Get();
  const eng::Object* e = end.Get();
  const size_t n = segments.size();
  if (!s || !m || !e || n < 2) return;
  const eng::Vec3 p0 = s->GetTransform().Position();
  const eng::Vec3 p1 = m->GetTransform().Position();
  const eng::Vec3 p2 = e->GetTransform().Position();
  constexpr size_t kMax = 64;
  eng::Vec3 points[kMax];
  const size_t count = n < kMax ? n : kMax;
  for (size_t i = 0; i < count; ++i) {
    t = static_cast<float>(i) / static_cast<float>(count - 1);
    points[i] = BezierCurve::QuadraticBezier(p0, p1, p2, t);
  }
  for (size_t i = 0; i < count; ++i) {
    eng::Object* o = segments[i].Get();
    if (!o) continue;
    eng::Transform& tr = o->GetTransform();
    tr.SetPosition({points[i].xy(), p0.z});
    const eng::Vec3 dir = i == 0           ? points[1] - points[0]
                          : i + 1 == count ? points[i] - points[i - 1]
                                           : ((points[i] - points[i - 1]) + (points[i + 1] - points[i])) * 0.5f;
    if (dir.xy().SqrLength() > 1e-10f) tr.PointUpAlong({dir.x, dir.y, 0});
  }
}

}  // namespace game
