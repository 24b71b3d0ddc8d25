// The physics service itself: lifetime, gravity, the collision matrix, and the small pieces of
// glue (frames, the layer filter, the contact-begin recorder) shared by the rest of the module.
#include "platform/physics/Physics2D.h"

#include "platform/physics/detail/PhysicsWorld.h"

namespace eng {
namespace {
Physics2D* gCurrent = nullptr;
int ClampLayer(int layer) { return std::clamp(layer, 0, kLayerCount - 1); }
}  // namespace

Physics2D::Physics2D(World& w) : world(&w), impl(std::make_unique<detail::PhysicsWorld>(*this)) {
  gCurrent = this;
  w.AddSystem(this);
  // Components enabled before the service existed join now, bodies first so their colliders
  // find them.
  for (RigidBody2D* rb : w.FindObjectsOfType<RigidBody2D>()) {
    if (rb->IsActiveAndEnabled()) impl->AddBody(*rb);
  }
  for (Collider2D* c : w.FindObjectsOfType<Collider2D>()) {
    if (c->IsActiveAndEnabled()) impl->AddCollider(*c);
  }
  for (Joint2D* j : w.FindObjectsOfType<Joint2D>()) {
    if (j->IsActiveAndEnabled()) impl->AddJoint(*j);
  }
}

Physics2D::~Physics2D() {
  impl->DetachEverything();
  if (gCurrent == this) gCurrent = nullptr;
  // The world may already be gone when it was destroyed first.
  if (World::HasCurrent() && &World::Current() == world) world->RemoveSystem(this);
}

Physics2D& Physics2D::Current() { return *gCurrent; }
bool Physics2D::HasCurrent() { return gCurrent != nullptr; }

Vec2 Physics2D::Gravity() const { return detail::ToVec2(impl->world.GetGravity()); }

void Physics2D::SetGravity(Vec2 g) {
  if (!detail::IsFinite(g)) return;
  impl->world.SetGravity(detail::ToB2(g));
  for (RigidBody2D* rb : impl->bodies) rb->WakeUp();
}

void Physics2D::SetLayerCollision(int a, int b, bool collide) {
  a = ClampLayer(a);
  b = ClampLayer(b);
  auto set = [&](int row, int col) {
    if (collide) {
      impl->layerMasks[row] |= 1u << col;
    } else {
      impl->layerMasks[row] &= ~(1u << col);
    }
  };
  set(a, b);
  set(b, a);
  // Box2D only asks the filter when proxies start to overlap; existing pairs need a refilter.
  for (Collider2D* c : impl->colliders) {
    if (c->Layer() == a || c->Layer() == b) impl->RefilterNow(*c);
  }
}

bool Physics2D::GetLayerCollision(int a, int b) const {
  return (impl->layerMasks[ClampLayer(a)] >> ClampLayer(b)) & 1u;
}

uint32_t Physics2D::LayerCollisionMask(int layer) const { return impl->layerMasks[ClampLayer(layer)]; }

void Physics2D::SyncTransforms() { impl->Sync(false); }

void Physics2D::PhysicsStep() { impl->Step(); }

namespace detail {

namespace {
std::array<uint32_t, kLayerCount> EveryLayerCollides() {
  std::array<uint32_t, kLayerCount> m;
  m.fill(kAllLayers);
  return m;
}
}  // namespace

PhysicsWorld::PhysicsWorld(Physics2D& owner)
    : owner(owner), layerMasks(EveryLayerCollides()), world(b2Vec2(0.f, -9.81f)), filter(layerMasks) {
  world.SetContactFilter(&filter);
  world.SetContactListener(&recorder);
  b2BodyDef def;
  ground = world.CreateBody(&def);
  // Room for the busiest query of a match up front, so a ray that meets one collider more than
  // any before it does not grow the buffer mid-fight.
  scratchHits.reserve(64);
  scratchColliders.reserve(64);
}

PhysicsWorld::~PhysicsWorld() = default;

float AngleOf(const Quat& q) {
  Vec3 r = q * Vec3::Right();
  if (std::fabs(r.x) < 1e-9f && std::fabs(r.y) < 1e-9f) return 0.f;
  return std::atan2(r.y, r.x);
}

b2Transform FrameOf(const Transform& t) {
  Vec3 p = t.Position();
  return b2Transform(b2Vec2(p.x, p.y), b2Rot(AngleOf(t.Rotation())));
}

PlaneMap RelativeMap(const b2Transform& frame, const Transform& t) {
  const Matrix34& w = t.World();
  float cs = frame.q.c, sn = frame.q.s;
  // Rotate the world images of the local x and y axes and of the origin back by the frame.
  auto back = [&](float x, float y) { return Vec2{cs * x + sn * y, -sn * x + cs * y}; };
  Vec2 ax = back(w.m[0][0], w.m[1][0]);
  Vec2 ay = back(w.m[0][1], w.m[1][1]);
  Vec2 o = back(w.m[0][3] - frame.p.x, w.m[1][3] - frame.p.y);
  return {ax.x, ay.x, ax.y, ay.y, o.x, o.y};
}

bool PlaneMap::NearlyEquals(const float s[6]) const {
  const float v[6] = {a, b, c, d, tx, ty};
  for (int i = 0; i < 6; ++i) {
    if (std::fabs(v[i] - s[i]) > 1e-5f * (1.f + std::fabs(s[i]))) return false;
  }
  return true;
}

void PlaneMap::StoreTo(float s[6]) const { s[0] = a, s[1] = b, s[2] = c, s[3] = d, s[4] = tx, s[5] = ty; }

bool LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  const FixtureTag* ta = TagOf(a);
  const FixtureTag* tb = TagOf(b);
  if (!ta || !tb || !ta->collider || !tb->collider) return false;
  return (masks[ta->layer] >> tb->layer) & 1u;
}

void BeginRecorder::BeginContact(b2Contact* contact) {
  if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) return;
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  int n = contact->GetManifold()->pointCount;
  if (n <= 0) return;
  b2Vec2 p = n == 1 ? wm.points[0] : 0.5f * (wm.points[0] + wm.points[1]);
  b2Vec2 va = contact->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(p);
  b2Vec2 vb = contact->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(p);
  samples.push_back({contact, ToVec2(vb - va)});
}

}  // namespace detail
}  // namespace eng
