// Ray, circle and overlap queries straight on Box2D's broad-phase tree, so rounded boxes are
// hit on their rounded outline and bad input (zero length, NaN) never reaches Box2D's asserts.
#include <algorithm>
#include <limits>

#include "platform/core/Object.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/detail/PhysicsWorld.h"

namespace eng {
namespace {
using namespace detail;

// Rays of "infinite" length are cut here; arenas are a few dozen metres across.
constexpr float kMaxQueryDistance = 100000.f;

// Adapts a lambda to the callback names that the tree's Query and RayCast templates call. Members
// of a class template are compiled only when used, so a lambda fitting just one of the two
// signatures is enough.
template <class F>
struct TreeCallback {
  F fn;
  bool QueryCallback(int32 proxyId) { return fn(proxyId); }
  float RayCastCallback(const b2RayCastInput& in, int32 proxyId) { return fn(in, proxyId); }
};
template <class F>
TreeCallback(F) -> TreeCallback<F>;

// Call this before reading the tree, because Sync brings moved transforms into it. Callers turn a
// null return into an empty answer.
PhysicsWorld* Ready() {
  if (!Physics2D::HasCurrent()) return nullptr;
  PhysicsWorld& w = Physics2D::Current().Impl();
  w.Sync(false);
  return &w;
}

// The world's own queries report fixtures, while the tree reports proxies and so the child index
// too. It also leaves the exact shape test to the callbacks here.
const b2BroadPhase& TreeOf(PhysicsWorld& w) { return w.world.GetContactManager().m_broadPhase; }

const b2FixtureProxy& ProxyOf(const b2BroadPhase& bp, int32 id) {
  return *static_cast<const b2FixtureProxy*>(bp.GetUserData(id));
}

// Reads the object's layer itself, so a layer changed since the last step already counts.
Collider2D* Accept(const b2Fixture* f, uint32_t mask) {
  const FixtureTag* t = TagOf(f);
  // The clamp keeps the shift within 0 to 31: layer 40 is tested as bit 31. With the default mask
  // bit 2 is clear, so a collider on layer 2 gives null, as does a fixture without a tag or
  // collider.
  return t && t->collider && ((mask >> std::clamp(t->object->layer, 0, kLayerCount - 1)) & 1u) ? t->collider : nullptr;
}

// A plain polygon carries exactly b2_polygonRadius as its skin, so the cut sits between that and
// real rounding: with a skin of 0.01 the limit is 0.015, and a corner radius of 0.1 counts as
// rounded.
bool IsRounded(const b2Shape& s) { return s.GetType() == b2Shape::e_polygon && s.m_radius > 1.5f * b2_polygonRadius; }

// A distance proxy for the fixture child, without the collision skin Box2D puts on polygons and
// edges (queries measure the outline as authored).
void SetProxy(b2DistanceProxy& proxy, const b2Shape& s, int child) {
  proxy.Set(&s, child);
  // Must follow Set, which copies the shape's radius. The radius of a circle or rounded polygon is
  // part of its real outline and stays.
  if (s.GetType() != b2Shape::e_circle && !IsRounded(s)) proxy.m_radius = 0;
}

// Fills the proxy by hand, since Set needs a shape. The vertex pointer refers to the proxy's own
// buffer, so fill it where it will be used: a copy would still point into the original.
void SetPointProxy(b2DistanceProxy& proxy, b2Vec2 p) {
  proxy.m_buffer[0] = p;
  proxy.m_vertices = proxy.m_buffer;
  proxy.m_count = 1;
  proxy.m_radius = 0;
}

bool MakeRay(Vec2 origin, Vec2 direction, float distance, b2Vec2& p1, b2Vec2& p2, float& length) {
  // NaN needs its own test because `distance <= 0` is false for it. An infinite distance passes
  // and is cut to the maximum below.
  if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(distance) || distance <= 0) return false;
  float len = direction.Length();
  if (!(len > 1e-6f)) return false;
  length = std::min(distance, kMaxQueryDistance);
  p1 = ToB2(origin);
  // The direction may have any length: (3, 4) with distance 10 has len 5 and factor 2, so the ray
  // ends at origin + (6, 8). A fraction of p1 to p2 times `length` is then a distance in world
  // units.
  p2 = ToB2(origin + direction * (length / len));
  return true;
}

// One fixture child against a ray; misses when the ray starts inside.
bool RayChild(const b2Fixture& f, int child, const b2RayCastInput& in, float& fraction, b2Vec2& normal) {
  const b2Shape& s = *f.GetShape();
  if (!IsRounded(s)) {
    b2RayCastOutput out;
    if (!f.RayCast(&out, in, child)) return false;
    fraction = out.fraction;
    normal = out.normal;
    return true;
  }
  // Box2D's polygon ray test ignores the rounding; a point cast sees it.
  b2ShapeCastInput sc;
  sc.proxyA.Set(&s, child);
  SetPointProxy(sc.proxyB, in.p1);
  sc.transformA = f.GetBody()->GetTransform();
  sc.transformB.SetIdentity();
  // The tree may have shortened the ray already, so only the part up to maxFraction is cast.
  // Lambda is relative to that part and is scaled back below: 0.4 of a ray cut to 0.5 is fraction
  // 0.2 of the whole.
  sc.translationB = in.maxFraction * (in.p2 - in.p1);
  b2ShapeCastOutput out;
  if (!b2ShapeCast(&out, &sc) || out.lambda <= 0) return false;  // 0: started inside the rim
  fraction = out.lambda * in.maxFraction;
  normal = out.normal;
  return true;
}

// Box2D only knows "inside" per shape; a collider made of several shapes (a capsule, a cut-up
// polygon) counts as one solid, so a ray starting in any part of it misses all of it.
bool StartsInsideCompound(const Collider2D& c, b2Vec2 origin) {
  const auto& fixtures = PhysicsWorld::FixturesOf(c);
  // With a single shape, RayChild already misses when the ray starts inside.
  if (fixtures.size() < 2) return false;
  for (const b2Fixture* f : fixtures) {
    // Child 0 is enough: only chains have several children in Box2D, and ContainsPoint rejects
    // those.
    if (ContainsPoint(*f, 0, origin)) return true;
  }
  return false;
}

RaycastHit2D MakeHit(Collider2D& c, Vec2 point, Vec2 normal, float fraction, float length) {
  RaycastHit2D h;
  h.point = point;
  h.normal = normal;
  h.fraction = fraction;
  // `length` must be the one MakeRay returned, after the cut, or the distance will not match the
  // point. Fraction 0.25 of length 8 gives 2.
  h.distance = fraction * length;
  h.collider = &c;
  h.object = &c.GetObject();
  h.transform = &c.GetObject().GetTransform();
  h.rigidbody = c.AttachedBody();
  return h;
}

// Nearest first; a collider with several shapes keeps only its nearest hit.
void SortAndDedupe(PhysicsWorld& w, std::vector<RaycastHit2D>& hits) {
  std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    // Equal fractions fall back to the id, so the result does not depend on the tree's visiting
    // order.
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->Id() < b.collider->Id();
  });
  // A new stamp makes the marks of earlier queries stale without a pass to clear them.
  uint32_t stamp = ++w.queryStamp;
  // Relies on the sort above: the first sighting of a collider is its nearest hit, and later ones
  // are erased.
  std::erase_if(hits, [&](const RaycastHit2D& h) { return !PhysicsWorld::FirstSight(*h.collider, stamp); });
}

}  // namespace

std::optional<RaycastHit2D> Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask) {
  PhysicsWorld* w = Ready();
  b2RayCastInput in;
  float length = 0;
  if (!w || !MakeRay(origin, direction, distance, in.p1, in.p2, length)) return std::nullopt;
  in.maxFraction = 1;
  const b2BroadPhase& bp = TreeOf(*w);
  Collider2D* best = nullptr;
  // Above the largest possible fraction of 1, so the first hit is taken by the `<` test and the
  // tie test never reads a null `best`.
  float bestFraction = 2;
  b2Vec2 bestNormal;
  TreeCallback cb{[&](const b2RayCastInput& sub, int32 id) -> float {
    const b2FixtureProxy& px = ProxyOf(bp, id);
    Collider2D* c = Accept(px.fixture, mask);
    float fraction;
    b2Vec2 normal;
    if (!c || !RayChild(*px.fixture, px.childIndex, sub, fraction, normal) || StartsInsideCompound(*c, in.p1)) {
      // A negative value tells Box2D to ignore this proxy and go on with the ray unchanged; 0
      // would end the cast.
      return -1;
    }
    if (fraction < bestFraction || (fraction == bestFraction && c->Id() < best->Id())) {
      best = c;
      bestFraction = fraction;
      bestNormal = normal;
    }
    // Cuts the ray at this hit, so the tree can skip what lies farther away. Fractions stay
    // relative to the full ray, which keeps them comparable between calls.
    return fraction;
  }};
  bp.RayCast(&cb, in);
  if (!best) return std::nullopt;
  Vec2 point = ToVec2(in.p1 + bestFraction * (in.p2 - in.p1));
  return MakeHit(*best, point, ToVec2(bestNormal), bestFraction, length);
}

PooledVector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t mask) {
  PhysicsWorld* w = Ready();
  b2RayCastInput in;
  float length = 0;
  if (!w || !MakeRay(origin, direction, distance, in.p1, in.p2, length)) return {};
  std::vector<RaycastHit2D>& hits = w->scratchHits;  // the answer is copied out at its final size
  hits.clear();
  in.maxFraction = 1;
  const b2BroadPhase& bp = TreeOf(*w);
  TreeCallback cb{[&](const b2RayCastInput& sub, int32 id) -> float {
    const b2FixtureProxy& px = ProxyOf(bp, id);
    Collider2D* c = Accept(px.fixture, mask);
    float fraction;
    b2Vec2 normal;
    if (c && RayChild(*px.fixture, px.childIndex, sub, fraction, normal) && !StartsInsideCompound(*c, in.p1)) {
      hits.push_back(MakeHit(*c, ToVec2(in.p1 + fraction * (in.p2 - in.p1)), ToVec2(normal), fraction, length));
    }
    return 1.f;  // keep the whole ray
  }};
  bp.RayCast(&cb, in);
  SortAndDedupe(*w, hits);
  return {hits.begin(), hits.end()};
}

PooledVector<RaycastHit2D> Physics2D::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                                    uint32_t mask) {
  PhysicsWorld* w = Ready();
  b2Vec2 p1, p2;
  float length = 0;
  // Written as a negation so that a NaN radius fails too. Radius 0 is allowed and sweeps a point.
  if (!w || !(radius >= 0) || !std::isfinite(radius) || !MakeRay(origin, direction, distance, p1, p2, length)) {
    return {};
  }
  std::vector<RaycastHit2D>& hits = w->scratchHits;
  hits.clear();
  const b2Vec2 translation = p2 - p1;
  const Vec2 back = -direction.Normalized();
  b2CircleShape circle;
  // The centre is stored in world coordinates, which is why the circle is paired with an identity
  // transform throughout.
  circle.m_p = p1;
  circle.m_radius = radius;
  b2Transform identity;
  identity.SetIdentity();
  b2AABB swept;
  // Covers the circle at both ends and so its whole path: radius 1 from (0, 0) to (10, 0) gives
  // (-1, -1) to (11, 1). It only picks candidates; the callback decides.
  swept.lowerBound = b2Min(p1, p2) - b2Vec2(radius, radius);
  swept.upperBound = b2Max(p1, p2) + b2Vec2(radius, radius);
  const b2BroadPhase& bp = TreeOf(*w);
  TreeCallback cb{[&](int32 id) {
    const b2FixtureProxy& px = ProxyOf(bp, id);
    Collider2D* c = Accept(px.fixture, mask);
    // True moves on to the next proxy; false would stop the whole query.
    if (!c) return true;
    const b2Shape& s = *px.fixture->GetShape();
    const b2Transform& xf = px.fixture->GetBody()->GetTransform();
    if (b2TestOverlap(&s, px.childIndex, &circle, 0, xf, identity)) {
      // Already touching at the start: Box2D's cast gives nothing here, so report distance 0.
      b2DistanceInput din;
      SetProxy(din.proxyA, s, px.childIndex);
      SetPointProxy(din.proxyB, p1);
      din.transformA = xf;
      din.transformB = identity;
      din.useRadii = true;
      b2SimplexCache cache;
      cache.count = 0;
      b2DistanceOutput dout;
      b2Distance(&dout, &cache, &din);
      // Measured from the circle's centre as a point, so a positive distance means the centre is
      // outside and pointA lies on the outline. For a centre at (0, 0) and a wall face at x = 0.5,
      // the point is (0.5, 0) and the normal (-1, 0). At distance 0 the origin itself is used,
      // which leaves no normal and selects `back`.
      Vec2 closest = dout.distance > 0 ? ToVec2(dout.pointA) : origin;
      Vec2 normal = (origin - closest).Normalized();
      if (normal.SqrLength() == 0) normal = back;
      hits.push_back(MakeHit(*c, closest, normal, 0, length));
      return true;
    }
    b2ShapeCastInput sc;
    sc.proxyA.Set(&s, px.childIndex);
    sc.proxyB.Set(&circle, 0);
    // Box2D stops a skin's width short of round targets' real radius; widen the cast to match.
    if (s.GetType() == b2Shape::e_circle || IsRounded(s)) sc.proxyB.m_radius += b2_polygonRadius;
    sc.transformA = xf;
    sc.transformB = identity;
    sc.translationB = translation;
    b2ShapeCastOutput out;
    if (b2ShapeCast(&out, &sc) && out.lambda >= 0 && out.lambda <= 1) {
      // Box2D puts the point on the collision skin of plain polygons and edges.
      b2Vec2 point = out.point;
      // For a top face at y = 1 with a skin of 0.01, the cast reports y = 1.01 and this brings it
      // back to 1.
      if (s.GetType() != b2Shape::e_circle && !IsRounded(s)) point -= b2_polygonRadius * out.normal;
      hits.push_back(MakeHit(*c, ToVec2(point), ToVec2(out.normal), out.lambda, length));
    }
    return true;
  }};
  bp.Query(&cb, swept);
  SortAndDedupe(*w, hits);
  return {hits.begin(), hits.end()};
}

std::optional<RaycastHit2D> Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                                  uint32_t mask) {
  // Gathers all hits and takes the front one, which the sort has made the nearest. A collider
  // touched at the start therefore wins with distance 0.
  PooledVector<RaycastHit2D> hits = CircleCastAll(origin, radius, direction, distance, mask);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

namespace {

// Colliders whose shapes pass `test`, each once, in creation order.
template <class Test>
PooledVector<Collider2D*> Overlaps(PhysicsWorld& w, const b2AABB& box, uint32_t mask, const Test& test) {
  // One buffer shared by the overlap queries, so `test` must not start another one. The result is
  // copied out before returning.
  std::vector<Collider2D*>& out = w.scratchColliders;
  out.clear();
  const b2BroadPhase& bp = TreeOf(w);
  uint32_t stamp = ++w.queryStamp;
  TreeCallback cb{[&](int32 id) {
    const b2FixtureProxy& px = ProxyOf(bp, id);
    Collider2D* c = Accept(px.fixture, mask);
    // FirstSight has to come last because it marks the collider: called earlier, a shape that
    // fails the test would hide another shape of the same collider that passes.
    if (c && test(*px.fixture, px.childIndex) && PhysicsWorld::FirstSight(*c, stamp)) out.push_back(c);
    return true;
  }};
  bp.Query(&cb, box);
  std::sort(out.begin(), out.end(), [](const Collider2D* a, const Collider2D* b) { return a->Id() < b->Id(); });
  return {out.begin(), out.end()};
}

}  // namespace

PooledVector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, uint32_t mask) {
  PhysicsWorld* w = Ready();
  if (!w || !IsFinite(center) || !(radius >= 0) || !std::isfinite(radius)) return {};
  b2CircleShape circle;
  circle.m_p = ToB2(center);
  circle.m_radius = radius;
  b2Transform identity;
  identity.SetIdentity();
  b2AABB box;
  circle.ComputeAABB(&box, identity, 0);
  return Overlaps(*w, box, mask, [&](const b2Fixture& f, int child) {
    return b2TestOverlap(f.GetShape(), child, &circle, 0, f.GetBody()->GetTransform(), identity);
  });
}

PooledVector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angleDeg, uint32_t mask) {
  PhysicsWorld* w = Ready();
  // Unlike a circle's radius, a size of zero is refused. The negated comparison is true as soon as
  // either side is not positive.
  if (!w || !IsFinite(center) || !IsFinite(size) || !std::isfinite(angleDeg) || !(size.x > 0 && size.y > 0)) {
    return {};
  }
  b2PolygonShape box;
  // SetAsBox takes half extents, so a size of 4 by 2 becomes 2 and 1.
  box.SetAsBox(size.x * 0.5f, size.y * 0.5f, ToB2(center), angleDeg * kDeg2Rad);
  // SetAsBox leaves the collision skin on, and the overlap test counts radii, so the query would
  // reach slightly past the requested size. Clear it before ComputeAABB, which also adds the
  // radius.
  box.m_radius = 0;
  b2Transform identity;
  identity.SetIdentity();
  b2AABB aabb;
  box.ComputeAABB(&aabb, identity, 0);
  return Overlaps(*w, aabb, mask, [&](const b2Fixture& f, int child) {
    return b2TestOverlap(f.GetShape(), child, &box, 0, f.GetBody()->GetTransform(), identity);
  });
}

namespace detail {

// Edges and chains have no inside.
bool ContainsPoint(const b2Fixture& f, int child, b2Vec2 p) {
  const b2Shape& s = *f.GetShape();
  if (s.GetType() == b2Shape::e_edge || s.GetType() == b2Shape::e_chain) return false;
  // TestPoint checks only a polygon's flat sides and ignores its rounding, so rounded shapes go on
  // to the distance test.
  if (!IsRounded(s)) return f.TestPoint(p);
  b2DistanceInput din;
  din.proxyA.Set(&s, child);
  SetPointProxy(din.proxyB, p);
  din.transformA = f.GetBody()->GetTransform();
  din.transformB.SetIdentity();
  din.useRadii = true;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &din);
  // The distance is reduced by the rounding and stops at 0. With a core ending at x = 0.8 and a
  // radius of 0.2, a point at 0.9 gives 0 and is inside, while one at 1.1 gives 0.1 and is
  // outside.
  return out.distance <= 0;
}

Vec2 ClosestPointOn(const std::vector<b2Fixture*>& fixtures, Vec2 point) {
  float best = std::numeric_limits<float>::max();
  // Also the answer when the list is empty.
  Vec2 result = point;
  for (const b2Fixture* f : fixtures) {
    const b2Shape& s = *f->GetShape();
    for (int child = 0; child < s.GetChildCount(); ++child) {
      b2DistanceInput din;
      SetProxy(din.proxyA, s, child);
      SetPointProxy(din.proxyB, ToB2(point));
      din.transformA = f->GetBody()->GetTransform();
      din.transformB.SetIdentity();
      din.useRadii = true;
      b2SimplexCache cache;
      cache.count = 0;
      b2DistanceOutput out;
      b2Distance(&out, &cache, &din);
      // Inside any solid shape the point is its own answer, so the search ends. Edges and chains
      // have no inside: distance 0 there means the point is on the line, and it competes like any
      // other candidate.
      if (out.distance <= 0 && s.GetType() != b2Shape::e_edge && s.GetType() != b2Shape::e_chain) return point;
      if (out.distance < best) {
        best = out.distance;
        result = ToVec2(out.pointA);
      }
    }
  }
  return result;
}

}  // namespace detail

PooledVector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, uint32_t mask) {
  PhysicsWorld* w = Ready();
  if (!w || !IsFinite(point)) return {};
  b2Vec2 p = ToB2(point);
  b2AABB box;
  // The small box only finds candidates. ContainsPoint decides, so edge colliders do not appear in
  // the result.
  box.lowerBound = p - b2Vec2(b2_epsilon, b2_epsilon);
  box.upperBound = p + b2Vec2(b2_epsilon, b2_epsilon);
  return Overlaps(*w, box, mask, [&](const b2Fixture& f, int child) { return ContainsPoint(f, child, p); });
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t mask) {
  PooledVector<Collider2D*> all = OverlapPointAll(point, mask);
  // Where colliders overlap, the one created first is returned, following the order set by
  // Overlaps.
  return all.empty() ? nullptr : all.front();
}

Vec2 Physics2D::ClosestPoint(Vec2 point, const Collider2D& collider) { return collider.ClosestPoint(point); }

}  // namespace eng
