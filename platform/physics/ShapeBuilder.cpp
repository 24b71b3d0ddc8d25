// Collider shapes carried into body space and checked before Box2D sees them.
#include "platform/physics/detail/ShapeBuilder.h"

namespace eng::detail {
namespace {
// Carries each shape through toBody into body space, tests it there, and passes what survives to
// Add, which makes the fixture and appends it to out. Testing after the mapping also catches a
// scale that flattens a good shape. A rejected shape leaves body and out untouched, and AddConvex
// alone reports it.
constexpr float kMinRadius = 1e-4f;
}  // namespace

void ShapeBuilder::AddCircle(Vec2 center, float radius) {
  float r = radius * toBody.RadiusScale();
  // Negated so that a NaN radius fails too.
  if (!(r > kMinRadius) || !std::isfinite(r)) return;
  b2CircleShape s;
  s.m_p = ToB2(toBody.Apply(center));
  s.m_radius = r;
  Add(s);
}

void ShapeBuilder::AddBox(Vec2 center, Vec2 size, float edgeRadius) {
  Vec2 h = size * 0.5f;
  const Vec2 corners[4] = {center + Vec2{-h.x, -h.y}, center + Vec2{h.x, -h.y}, center + Vec2{h.x, h.y},
                           center + Vec2{-h.x, h.y}};
  AddConvex(corners, 4, edgeRadius);
}

bool ShapeBuilder::AddConvex(const Vec2* points, int count, float edgeRadius) {
  if (count < 3 || count > b2_maxPolygonVertices) return false;
  // Box2D welds points closer than half a slop and asserts when fewer than three remain.
  b2Vec2 v[b2_maxPolygonVertices];
  int n = 0;
  for (int i = 0; i < count; ++i) {
    b2Vec2 p = ToB2(toBody.Apply(points[i]));
    if (!p.IsValid()) return false;
    bool near = false;
    // A full slop is stricter than Box2D's half, so its weld finds nothing left to merge.
    for (int k = 0; k < n; ++k) near = near || b2DistanceSquared(p, v[k]) < b2_linearSlop * b2_linearSlop;
    if (!near) v[n++] = p;
  }
  if (n < 3) return false;
  float area2 = 0;
  for (int i = 0; i < n; ++i) area2 += b2Cross(v[i], v[(i + 1) % n]);
  // area2 is twice the signed area; fabs lets a mirrored outline, whose winding is reversed, pass.
  if (std::fabs(area2) < 2.f * b2_linearSlop * b2_linearSlop) return false;
  b2PolygonShape s;
  s.Set(v, n);
  if (edgeRadius > 0) s.m_radius = std::max(edgeRadius * toBody.RadiusScale(), b2_polygonRadius);
  Add(s);
  return true;
}

void ShapeBuilder::AddEdge(Vec2 a, Vec2 b) {
  b2Vec2 pa = ToB2(toBody.Apply(a)), pb = ToB2(toBody.Apply(b));
  if (!pa.IsValid() || !pb.IsValid() || b2DistanceSquared(pa, pb) < b2_linearSlop * b2_linearSlop) return;
  b2EdgeShape s;
  s.SetTwoSided(pa, pb);
  Add(s);
}

void ShapeBuilder::Add(const b2Shape& shape) {
  // Box2D clones the shape, so the caller's local may go out of scope afterwards.
  b2FixtureDef d = def;
  d.shape = &shape;
  out.push_back(body.CreateFixture(&d));
}

}  // namespace eng::detail
