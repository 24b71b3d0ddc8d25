// Contact and trigger reports. Every step builds the set of touching collider pairs (from
// Box2D's contacts plus the kinematic pass), compares it with the previous step's set and
// hands Enter / Stay / Exit to the components of both sides. Pairs hold weak handles, so a
// collider destroyed by an earlier handler (or since the last step) is silently skipped.
#include "platform/core/Object.h"
#include "platform/physics/detail/PhysicsWorld.h"

namespace eng::detail {
namespace {

// Turns touching shapes into one event per collider pair. GatherContacts empties `current` and
// fills it from Box2D, KinematicPass appends the pairs Box2D does not simulate, and MergeCurrent
// sorts by key and folds duplicates together, so they must run in that order. Dispatch then walks
// `current` and `previous` side by side, which needs both sorted by key, and calls handlers only
// once its event list is complete. Throughout, a pair's `a` is the collider with the lower id, and
// its normal and velocity are stated from `a` to `b`.
template <class F>
struct QueryAdapter {
  F fn;
  // Box2D calls this by name for each proxy found; returning true carries the query on.
  bool QueryCallback(int32 proxyId) { return fn(proxyId); }
};
template <class F>
QueryAdapter(F) -> QueryAdapter<F>;

// Box2D's manifold functions take the shape of the higher kind first.
int Rank(b2Shape::Type t) { return t == b2Shape::e_circle ? 0 : t == b2Shape::e_polygon ? 1 : 2; }

// Touching points between two solid shapes, normal from a to b; edges never touch edges.
int Collide(const b2Shape* a, int ia, const b2Transform& xa, const b2Shape* b, int ib, const b2Transform& xb,
            b2WorldManifold& out) {
  // A circle (0) against a polygon (1) is swapped so that the polygon comes first; the normal is
  // turned back at the end.
  bool swapped = Rank(a->GetType()) < Rank(b->GetType());
  if (swapped) {
    std::swap(a, b);
    std::swap(ia, ib);
  }
  const b2Transform& xfa = swapped ? xb : xa;
  const b2Transform& xfb = swapped ? xa : xb;
  // Chains are tested one child edge at a time. These locals hold that edge and must live as long
  // as `a` and `b` may point at them.
  b2EdgeShape edgeA, edgeB;
  if (a->GetType() == b2Shape::e_chain) {
    static_cast<const b2ChainShape*>(a)->GetChildEdge(&edgeA, ia);
    a = &edgeA;
  }
  if (b->GetType() == b2Shape::e_chain) {
    static_cast<const b2ChainShape*>(b)->GetChildEdge(&edgeB, ib);
    b = &edgeB;
  }
  b2Manifold m;
  // Stays zero for pairs no case below handles, such as edge against edge, which then count as not
  // touching.
  m.pointCount = 0;
  auto circle = [](const b2Shape* s) { return static_cast<const b2CircleShape*>(s); };
  auto polygon = [](const b2Shape* s) { return static_cast<const b2PolygonShape*>(s); };
  auto edge = [](const b2Shape* s) { return static_cast<const b2EdgeShape*>(s); };
  b2Shape::Type tb = b->GetType();
  switch (a->GetType()) {
    case b2Shape::e_circle:
      b2CollideCircles(&m, circle(a), xfa, circle(b), xfb);
      break;
    case b2Shape::e_polygon:
      if (tb == b2Shape::e_circle) {
        b2CollidePolygonAndCircle(&m, polygon(a), xfa, circle(b), xfb);
      } else {
        b2CollidePolygons(&m, polygon(a), xfa, polygon(b), xfb);
      }
      break;
    case b2Shape::e_edge:
      if (tb == b2Shape::e_circle) b2CollideEdgeAndCircle(&m, edge(a), xfa, circle(b), xfb);
      if (tb == b2Shape::e_polygon) b2CollideEdgeAndPolygon(&m, edge(a), xfa, polygon(b), xfb);
      break;
    default:
      break;
  }
  if (m.pointCount == 0) return 0;
  out.Initialize(&m, xfa, a->m_radius, xfb, b->m_radius);
  if (swapped) out.normal = -out.normal;
  return m.pointCount;
}

// Box2D applies this rule to its own contacts; the kinematic pass has to ask for itself. A single
// joint that forbids contact is enough.
bool JointForbidsContact(const b2Body& a, const b2Body* b) {
  for (const b2JointEdge* e = a.GetJointList(); e; e = e->next) {
    if (e->other == b && !e->joint->GetCollideConnected()) return true;
  }
  return false;
}

// Puts the lower id first, so a pair has the same key whichever side finds it: ids 7 and 3 give a
// = 3, b = 7 and key (3 << 32) | 7. `flipped` tells the caller to reverse directed values. The
// returned reference holds only until the next push into the list.
TouchPair& PushPair(std::vector<TouchPair>& list, Collider2D* x, Collider2D* y, bool trigger, bool& flipped) {
  flipped = x->Id() > y->Id();
  if (flipped) std::swap(x, y);
  TouchPair& p = list.emplace_back();
  p.key = (static_cast<uint64_t>(x->Id()) << 32) | y->Id();
  p.a = x;
  p.b = y;
  p.trigger = trigger;
  p.parts = 1;
  return p;
}

// `relVel` is fixture B's velocity minus fixture A's, in Box2D's fixture order.
void AddManifold(TouchPair& p, const b2WorldManifold& wm, int n, Vec2 relVel, bool flipped) {
  for (int i = 0; i < n; ++i) p.pointSum += ToVec2(wm.points[i]);
  // Points are counted singly, but the normal and velocity are added once per manifold, so a
  // two-point touch adds 2 to `points` while `parts` stays 1.
  p.points += n;
  Vec2 normal = ToVec2(wm.normal);
  p.normalSum += flipped ? -normal : normal;
  p.velocitySum += flipped ? -relVel : relVel;
}

// Expects n to be 1 or 2, the most a Box2D manifold holds.
Vec2 MeanPoint(const b2WorldManifold& wm, int n) {
  return n == 1 ? ToVec2(wm.points[0]) : ToVec2(0.5f * (wm.points[0] + wm.points[1]));
}

template <class Alive, class F>
void VisitComponents(Object& o, const Alive& alive, const F& f) {
  Ref<Object> keep(&o);
  const auto& comps = o.Components();
  const size_t n = comps.size();  // components added by a handler wait for the next report
  // The size is read again each time because a handler may also remove components.
  for (size_t i = 0; i < n && i < comps.size(); ++i) {
    if (!keep || !alive()) return;
    Component* c = comps[i].get();
    if (c->IsActiveAndEnabled()) f(*c);
  }
}

// The collider's own object, then the object carrying its rigid body if that is another one.
template <class Alive, class F>
void ForEachReceiver(Collider2D& c, const Alive& alive, const F& f) {
  Object& own = c.GetObject();
  // Taken before any handler runs, since a handler may detach the body or destroy its object.
  Ref<Object> bodyObject(c.AttachedBody() ? &c.AttachedBody()->GetObject() : nullptr);
  VisitComponents(own, alive, f);
  if (Object* bo = bodyObject.Get(); bo && bo != &own && alive()) VisitComponents(*bo, alive, f);
}

void Report(const TouchPair& pair, TouchPhase phase) {
  Collider2D* a = pair.a.Get();
  Collider2D* b = pair.b.Get();
  if (!a || !b) return;
  // Asked again before each component, because the handler just run may have destroyed either
  // collider.
  auto alive = [&] { return pair.a.Get() && pair.b.Get(); };
  if (pair.trigger) {
    auto trigger = [phase](Component& comp, Collider2D& other) {
      if (phase == TouchPhase::Enter) comp.OnTriggerEnter(other);
      if (phase == TouchPhase::Stay) comp.OnTriggerStay(other);
      if (phase == TouchPhase::Exit) comp.OnTriggerExit(other);
    };
    ForEachReceiver(*a, alive, [&](Component& comp) { trigger(comp, *b); });
    ForEachReceiver(*b, alive, [&](Component& comp) { trigger(comp, *a); });
    return;
  }
  // Worked out once, so both sides get matching values whatever the handlers do.
  const Vec2 point = pair.Point(), normal = pair.Normal(), velocity = pair.RelativeVelocity();
  auto collide = [phase](Component& comp, const Contact& ct) {
    if (phase == TouchPhase::Enter) comp.OnCollisionEnter(ct);
    if (phase == TouchPhase::Stay) comp.OnCollisionStay(ct);
    if (phase == TouchPhase::Exit) comp.OnCollisionExit(ct);
  };
  // The normal runs from a to b: b's receivers get it as is, a's reversed.
  ForEachReceiver(*a, alive, [&](Component& comp) {
    // Velocity is already b's minus a's, which for a's receivers is the other's minus their own,
    // so only the normal changes sign here.
    collide(comp, Contact{a, b, b->AttachedBody(), &b->GetObject(), point, -normal, velocity});
  });
  ForEachReceiver(*b, alive, [&](Component& comp) {
    collide(comp, Contact{b, a, a->AttachedBody(), &a->GetObject(), point, normal, -velocity});
  });
}

}  // namespace

void PhysicsWorld::GatherContacts() {
  current.clear();
  for (b2Contact* ct = world.GetContactList(); ct; ct = ct->GetNext()) {
    if (!ct->IsTouching() || !ct->IsEnabled()) continue;
    const FixtureTag* ta = TagOf(ct->GetFixtureA());
    const FixtureTag* tb = TagOf(ct->GetFixtureB());
    if (!ta || !tb || !ta->collider || !tb->collider) continue;
    bool trigger = ct->GetFixtureA()->IsSensor() || ct->GetFixtureB()->IsSensor();
    bool flipped = false;
    TouchPair& p = PushPair(current, ta->collider, tb->collider, trigger, flipped);
    // A trigger pair needs only its key and flag; its sums stay empty.
    if (trigger) continue;
    b2WorldManifold wm;
    ct->GetWorldManifold(&wm);
    int n = ct->GetManifold()->pointCount;
    if (n <= 0) continue;
    // A contact that began this step reports the approach speed, not what the solver left.
    Vec2 relVel;
    auto sample = std::find_if(recorder.samples.begin(), recorder.samples.end(),
                               [ct](const BeginSample& s) { return s.contact == ct; });
    if (sample != recorder.samples.end()) {
      relVel = sample->relativeVelocity;
    } else {
      // A contact without a sample uses the bodies' present velocities at the touching point, so
      // spin counts too.
      b2Vec2 mid = ToB2(MeanPoint(wm, n));
      relVel = ToVec2(ct->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(mid) -
                      ct->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(mid));
    }
    AddManifold(p, wm, n, relVel, flipped);
  }
}

void PhysicsWorld::KinematicPass() {
  for (Collider2D* c : colliders) {
    // KinematicPassFor takes the body from the first fixture, so an empty list must not reach it.
    if (c->kinematicContacts && !c->fixtures.empty()) KinematicPassFor(*c);
  }
}

void PhysicsWorld::KinematicPassFor(Collider2D& c) {
  b2Body* bodyA = c.fixtures.front()->GetBody();
  // Dynamic bodies get real contacts from Box2D.
  if (bodyA->GetType() == b2_dynamicBody || !bodyA->IsEnabled()) return;
  const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
  const b2Transform& xfA = bodyA->GetTransform();
  const uint32_t mask = layerMasks[c.tag.layer];
  for (b2Fixture* fa : c.fixtures) {
    const b2Shape* shapeA = fa->GetShape();
    for (int ia = 0; ia < shapeA->GetChildCount(); ++ia) {
      b2AABB box;
      shapeA->ComputeAABB(&box, xfA, ia);
      QueryAdapter query{[&](int32 proxyId) {
        const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase.GetUserData(proxyId));
        const b2Fixture* fb = proxy->fixture;
        const b2Body* bodyB = fb->GetBody();
        // Shapes of one body never report each other, and a dynamic body on the far side already
        // gets its contact from Box2D.
        if (bodyB == bodyA || bodyB->GetType() == b2_dynamicBody) return true;
        const FixtureTag* tb = TagOf(fb);
        if (!tb || !tb->collider || !((mask >> tb->layer) & 1u)) return true;
        Collider2D* other = tb->collider;
        // When both colliders ask for contacts, only the lower id reports: of 3 and 7, the pass
        // for 7 skips 3. Otherwise the same touch would be added twice.
        if (other->kinematicContacts && other->Id() < c.Id()) return true;  // reported from its side
        // The broad phase searches enlarged boxes, so the proxy's own box is checked to drop near
        // misses before the costlier shape tests.
        if (!b2TestOverlap(box, proxy->aabb) || JointForbidsContact(*bodyA, bodyB)) return true;
        const b2Shape* shapeB = fb->GetShape();
        const b2Transform& xfB = bodyB->GetTransform();
        bool trigger = fa->IsSensor() || fb->IsSensor();
        if (trigger) {
          if (b2TestOverlap(shapeA, ia, shapeB, proxy->childIndex, xfA, xfB)) {
            bool flipped = false;
            PushPair(current, &c, other, true, flipped);
          }
          return true;
        }
        b2WorldManifold wm;
        int n = Collide(shapeA, ia, xfA, shapeB, proxy->childIndex, xfB, wm);
        if (n > 0) {
          b2Vec2 mid = ToB2(MeanPoint(wm, n));
          // `c` stands as fixture A here, so the other body's velocity comes first, as AddManifold
          // expects.
          Vec2 relVel =
              ToVec2(bodyB->GetLinearVelocityFromWorldPoint(mid) - bodyA->GetLinearVelocityFromWorldPoint(mid));
          bool flipped = false;
          TouchPair& p = PushPair(current, &c, other, false, flipped);
          AddManifold(p, wm, n, relVel, flipped);
        }
        return true;
      }};
      broadPhase.Query(&query, box);
    }
  }
}

void PhysicsWorld::MergeCurrent() {
  std::sort(current.begin(), current.end(), [](const TouchPair& x, const TouchPair& y) { return x.key < y.key; });
  // `w` is the next free slot, and the pair before it collects duplicates. Keys 5, 5, 9 leave w at
  // 1 after the second 5; 9 then moves to slot 1 and the tail is erased.
  size_t w = 0;
  for (size_t i = 0; i < current.size(); ++i) {
    if (w > 0 && current[w - 1].key == current[i].key) {
      TouchPair& into = current[w - 1];
      const TouchPair& from = current[i];
      // One sensor part makes the whole pair a trigger, so it is reported through the trigger
      // handlers alone.
      into.trigger = into.trigger || from.trigger;
      into.parts += from.parts;
      into.points += from.points;
      into.pointSum += from.pointSum;
      into.normalSum += from.normalSum;
      into.velocitySum += from.velocitySum;
      continue;
    }
    // Skipped when the pair is already in place, to avoid moving it onto itself.
    if (w != i) current[w] = std::move(current[i]);
    ++w;
  }
  current.erase(current.begin() + static_cast<std::ptrdiff_t>(w), current.end());
}

void PhysicsWorld::Dispatch() {
  events.clear();
  // Endings go first, so a fighter stepping from one piece of ground onto the next ends up
  // touching the new one.
  size_t j = 0;
  // With previous keys 3, 5 and current keys 5, 9, this pass emits Exit for 3; the next emits Stay
  // for 5 and Enter for 9.
  for (uint32_t i = 0; i < previous.size(); ++i) {
    while (j < current.size() && current[j].key < previous[i].key) ++j;
    // A pair that switches between solid and trigger counts as ended and begun again, so each kind
    // of handler gets a matching Enter and Exit.
    bool still = j < current.size() && current[j].key == previous[i].key && current[j].trigger == previous[i].trigger;
    if (!still) events.push_back({i, TouchPhase::Exit});
  }
  size_t k = 0;
  for (uint32_t i = 0; i < current.size(); ++i) {
    while (k < previous.size() && previous[k].key < current[i].key) ++k;
    bool was = k < previous.size() && previous[k].key == current[i].key && previous[k].trigger == current[i].trigger;
    events.push_back({i, was ? TouchPhase::Stay : TouchPhase::Enter});
  }
  for (const TouchEvent& e : events) {
    // An index means a place in `previous` for Exit and in `current` otherwise, so neither list
    // may change while handlers run.
    Report(e.phase == TouchPhase::Exit ? previous[e.index] : current[e.index], e.phase);
  }
}

}  // namespace eng::detail
