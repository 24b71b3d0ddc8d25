// One fixed step: transforms moved by game code go to their bodies, Box2D steps, contacts are
// collected (with the kinematic pass), simulated placements go back to the transforms, and
// only then are the reports handed to components.
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/detail/PhysicsWorld.h"

namespace eng::detail {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Box2D does not wake sleeping bodies when something they rest on is placed elsewhere.
void WakeTouching(b2Body& b) {
  for (b2ContactEdge* e = b.GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

}  // namespace

void PhysicsWorld::Sync(bool forStep) {
  // Every query runs this. When no node carrying a body or collider has moved and none was
  // added, removed or rebuilt since the last sync, there is nothing to look at.
  const uint64_t moved = Transform::PhysicsChangeCount();
  if (!forStep && moved == seenPhysicsChange && structureChanges == seenStructure) {
    SyncJoints();
    return;
  }
  for (RigidBody2D* rb : bodies) {
    if (rb->GetObject().GetTransform().ChangeCount() != rb->seenChange || (forStep && rb->hasMoveTarget)) {
      SyncBody(*rb, forStep);
    }
  }
  // Syncing a collider never adds or removes one, so the bounds can be read once. Queries read
  // layers straight from the objects; the contact filter's copy only needs refreshing per step.
  const Watch* w = watches.data();
  const size_t n = watches.size();
  if (forStep) {
    for (size_t i = 0; i < n; ++i) {
      const Object& o = *w[i].object;
      uint32_t changed =
          (o.GetTransform().ChangeCount() ^ w[i].seenChange) | static_cast<uint32_t>(o.layer ^ w[i].seenLayer);
      if (changed != 0) SyncCollider(*colliders[i]);
    }
  } else {
    for (size_t i = 0; i < n; ++i) {
      if (w[i].object->GetTransform().ChangeCount() != w[i].seenChange) SyncCollider(*colliders[i]);
    }
  }
  // Syncing reads transforms and never moves one, so everything seen up to here is in line.
  seenPhysicsChange = moved;
  seenStructure = structureChanges;
  SyncJoints();
}

void PhysicsWorld::SyncJoints() {
  for (Joint2D* j : joints) {
    if (j->needsBuild && j->IsActiveAndEnabled()) BuildJoint(*j);
  }
}

void PhysicsWorld::SyncBody(RigidBody2D& rb, bool forStep) {
  b2Body* b = rb.body;
  if (!b) return;
  const Transform& t = rb.GetObject().GetTransform();
  if (t.ChangeCount() != rb.seenChange) {
    rb.seenChange = t.ChangeCount();
    b2Transform f = FrameOf(t);
    b->SetTransform(f.p, f.q.GetAngle());
    b->SetAwake(true);
    if (b->GetType() != b2_dynamicBody) WakeTouching(*b);
  }
  if (forStep && rb.hasMoveTarget && Time::fixedDeltaTime > 0) {
    rb.hasMoveTarget = false;
    rb.savedVelocity = ToVec2(b->GetLinearVelocity());
    rb.restoreVelocity = true;
    b->SetLinearVelocity(ToB2((rb.moveTarget - ToVec2(b->GetPosition())) / Time::fixedDeltaTime));
    b->SetAwake(true);
  }
}

void PhysicsWorld::SyncCollider(Collider2D& c) {
  Watch& w = watches[c.slot];
  if (w.seenLayer != c.GetObject().layer) Refilter(c);
  if (c.needsBuild) {
    BuildCollider(c);
    return;
  }
  const Transform& t = c.GetObject().GetTransform();
  if (t.ChangeCount() == w.seenChange) return;
  w.seenChange = t.ChangeCount();
  RigidBody2D* rb = CachedBodyFor(c);
  if (rb != c.body || (!rb && !c.ownBody)) {
    BuildCollider(c);  // moved under another body (or out from under one)
    return;
  }
  b2Body* target = rb ? rb->body : c.ownBody;
  if (!rb) {
    b2Transform f = FrameOf(t);
    const b2Transform& now = target->GetTransform();
    if (f.p != now.p || f.q.s != now.q.s || f.q.c != now.q.c) {
      target->SetTransform(f.p, f.q.GetAngle());
      WakeTouching(*target);
    }
  }
  // Scale, mirroring or a child moved within its body: the shapes themselves change.
  if (!RelativeMap(target->GetTransform(), t).NearlyEquals(c.frame)) BuildCollider(c);
}

void PhysicsWorld::Step() {
  Sync(true);
  recorder.samples.clear();
  world.Step(Time::fixedDeltaTime, kVelocityIterations, kPositionIterations);
  for (b2Fixture* f : doomedFixtures) f->GetBody()->DestroyFixture(f);
  doomedFixtures.clear();
  for (b2Body* b : doomedBodies) world.DestroyBody(b);
  doomedBodies.clear();

  GatherContacts();
  KinematicPass();
  MergeCurrent();
  CopyBack();
  Dispatch();
  std::swap(previous, current);
}

void PhysicsWorld::CopyBack() {
  moved.clear();
  for (RigidBody2D* rb : bodies) {
    b2Body* b = rb->body;
    if (!b || !b->IsEnabled() || b->GetType() == b2_staticBody) continue;
    if (b->GetType() == b2_dynamicBody
            ? !b->IsAwake()
            : !rb->restoreVelocity && b->GetLinearVelocity() == b2Vec2_zero && b->GetAngularVelocity() == 0.f) {
      continue;
    }
    Transform& t = rb->GetTransform();
    b2Vec2 p = b->GetPosition();
    Vec3 old = t.Position();
    if (p.x != old.x || p.y != old.y) t.SetPosition({p.x, p.y, old.z});
    Quat rot = t.Rotation();
    float delta = std::remainder(b->GetAngle() - AngleOf(rot), 2.f * kPi);
    // A turn about the world z axis keeps any tilt or mirroring the object has.
    if (std::fabs(delta) > 1e-6f) t.SetRotation(Quat::AngleAxis(delta * kRad2Deg, {0, 0, 1}) * rot);
    moved.push_back(rb);
  }
  // Writing a placement the body already has must not read as a move at the next sync.
  for (RigidBody2D* rb : moved) {
    rb->seenChange = rb->GetTransform().ChangeCount();
    for (Collider2D* c : rb->colliders) watches[c->slot].seenChange = c->GetObject().GetTransform().ChangeCount();
  }
  for (RigidBody2D* rb : bodies) {
    if (!rb->restoreVelocity) continue;
    rb->restoreVelocity = false;
    if (rb->body) rb->body->SetLinearVelocity(ToB2(rb->savedVelocity));
  }
}

}  // namespace eng::detail
