// Limb segments along a quadratic Bézier.
#include "fighter/BezierChain.h"

#include "fighter/BezierCurve.h"
#include "platform/core/Object.h"

namespace game {

float BezierChain::Place(const std::vector<eng::Ref<eng::Object>>& segments, eng::Vec3 p0, eng::Vec3 p1, eng::Vec3 p2) {
  // Segments past the 64th are left where they are.
  constexpr size_t kMax = 64;  // the points live on the stack: no allocation per frame
  eng::Vec3 points[kMax];
  const size_t count = segments.size() < kMax ? segments.size() : kMax;
  // With one segment the divisor below would be zero, so nothing moves and 0 is returned.
  if (count < 2) return 0;
  float t = 0;
  for (size_t i = 0; i < count; ++i) {
    // Five segments get 0, 0.25, 0.5, 0.75 and 1, so the ends sit exactly on p0 and p2.
    t = static_cast<float>(i) / static_cast<float>(count - 1);
    points[i] = BezierCurve::QuadraticBezier(p0, p1, p2, t);
  }
  // This needs a second pass because a segment's direction uses the point after it. A destroyed
  // segment leaves a gap and does not shift the others.
  for (size_t i = 0; i < count; ++i) {
    eng::Object* o = segments[i].Get();
    if (!o) continue;
    eng::Transform& tr = o->GetTransform();
    // The curve shapes only x and y; the whole chain keeps the depth of p0.
    tr.SetPosition({points[i].xy(), p0.z});
    const eng::Vec3 dir = i == 0           ? points[1] - points[0]
                          : i + 1 == count ? points[i] - points[i - 1]
                                           : ((points[i] - points[i - 1]) + (points[i + 1] - points[i])) * 0.5f;
    // Coinciding points give no direction, so the segment keeps its old rotation.
    if (dir.xy().SqrLength() > 1e-10f) tr.PointUpAlong({dir.x, dir.y, 0});
  }
  return t;
}

std::optional<float> BezierChain::Place(const std::vector<eng::Ref<eng::Object>>& segments,
                                        const eng::Ref<eng::Object>& start, const eng::Ref<eng::Object>& mid,
                                        const eng::Ref<eng::Object>& end) {
  const eng::Object* s = start.Get();
  const eng::Object* m = mid.Get();
  const eng::Object* e = end.Get();
  if (!s || !m || !e || segments.size() < 2) return std::nullopt;
  return Place(segments, s->GetTransform().Position(), m->GetTransform().Position(), e->GetTransform().Position());
}

}  // namespace game
