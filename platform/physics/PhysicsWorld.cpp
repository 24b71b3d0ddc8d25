// Bodies, fixtures and joints coming and going with their components. Nothing here runs while
// Box2D is stepping (contacts are reported after the step), but destruction is still deferred
// if the world is ever found locked.
#include "platform/physics/detail/PhysicsWorld.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/physics/detail/ShapeBuilder.h"

namespace eng::detail {
namespace {

// A root gives 0 and a grandchild 2. AddBody orders the body list by this number.
int DepthOf(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.Parent(); p; p = p->Parent()) ++d;
  return d;
}

}  // namespace

// Walks from the collider's own object towards the root, so the nearest body wins. A RigidBody2D
// without a b2Body is passed over, which hands the colliders of a disabled body to the next body
// up. Null means the collider needs a static body of its own.
RigidBody2D* PhysicsWorld::FindBodyFor(const Collider2D& c) {
  for (const Object* o = &c.GetObject(); o; o = o->Parent()) {
    for (const auto& comp : o->Components()) {
      if (auto* rb = dynamic_cast<RigidBody2D*>(comp.get()); rb && rb->body && !rb->IsDestroyed()) return rb;
    }
  }
  return nullptr;
}

// The walk up the tree casts every component it passes; colliders moving every step ask again
// and again with the same answer.
RigidBody2D* PhysicsWorld::CachedBodyFor(const Collider2D& c) {
  Watch& w = watches[static_cast<size_t>(c.slot)];
  const uint64_t hierarchy = Transform::HierarchyChangeCount();
  // The answer holds until a body comes or goes or the hierarchy changes. Null is cached too, so
  // colliders without a rigid body also skip the walk.
  if (w.foundAtBodies != bodyChanges || w.foundAtHierarchy != hierarchy) {
    w.foundBody = FindBodyFor(c);
    w.foundAtBodies = bodyChanges;
    w.foundAtHierarchy = hierarchy;
  }
  return w.foundBody;
}

void PhysicsWorld::AddBody(RigidBody2D& rb) {
  if (rb.body) return;
  if (world.IsLocked()) {
    Log::Error("A rigid body was enabled while the physics world was stepping; it has no body");
    return;
  }
  const Transform& t = rb.GetTransform();
  b2Transform frame = FrameOf(t);
  b2BodyDef def;
  def.type = BodyTypeToB2(rb.bodyType);
  def.position = frame.p;
  def.angle = frame.q.GetAngle();
  def.linearDamping = rb.linearDrag;
  def.angularDamping = rb.angularDrag;
  def.gravityScale = rb.gravityScale;
  def.fixedRotation = rb.freezeRotation;
  def.bullet = rb.continuous;
  def.enabled = rb.simulated;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.physics = &owner;
  rb.body = world.CreateBody(&def);
  // The body was just placed from this transform, so the next sync must not take that placement
  // for a move.
  rb.seenChange = t.ChangeCount();
  rb.depth = DepthOf(t);
  // Shallower bodies come first, and equal depths keep their order of arrival. CopyBack writes
  // world placements in list order: writing a parent carries its children along, so a child's own
  // placement has to be written after it.
  auto at = std::upper_bound(bodies.begin(), bodies.end(), rb.depth,
                             [](int d, const RigidBody2D* other) { return d < other->depth; });
  bodies.insert(at, &rb);
  rb.GetObject().GetTransform().AddPhysicsWatch();
  ++structureChanges;
  ++bodyChanges;
  rb.ApplyMass();
  // Colliders below may now belong to this body instead of their own static one.
  for (Collider2D* c : colliders) {
    if (c->GetTransform().IsChildOf(t)) Invalidate(*c);
  }
  for (Joint2D* j : joints) {
    if (!j->joint) j->needsBuild = true;
  }
}

void PhysicsWorld::RemoveBody(RigidBody2D& rb) {
  if (std::erase(bodies, &rb) > 0) rb.GetObject().GetTransform().RemovePhysicsWatch();
  ++structureChanges;
  ++bodyChanges;
  rb.physics = nullptr;
  if (!rb.body) return;
  // Box2D destroys a body's joints along with it, so they are dropped first or their pointers
  // would dangle. The mark lets SyncJoints try them again.
  for (Joint2D* j : joints) {
    if (j->joint && (j->joint->GetBodyA() == rb.body || j->joint->GetBodyB() == rb.body)) {
      DropJoint(*j);
      j->needsBuild = true;
    }
  }
  // DropFixtures would erase from rb.colliders while this loop walks it, so its bookkeeping is
  // done by hand here.
  for (Collider2D* c : rb.colliders) {
    // Their fixtures go with the body; they find a new home at the next sync.
    c->fixtures.clear();
    ++c->shapeBuilds;
    c->body = nullptr;
    Invalidate(*c);
  }
  rb.colliders.clear();
  DestroyBody(rb.body);
  rb.body = nullptr;
}

void PhysicsWorld::AddCollider(Collider2D& c) {
  if (c.physics) return;
  c.physics = &owner;
  if (c.id == 0) c.id = nextColliderId++;
  // The slot indexes both colliders and watches, so the two lists must grow and shrink together.
  // BuildCollider writes through it and has to come last.
  c.slot = static_cast<int>(colliders.size());
  colliders.push_back(&c);
  watches.push_back({&c.GetObject(), 0, c.GetObject().layer});
  c.GetObject().GetTransform().AddPhysicsWatch();
  ++structureChanges;
  BuildCollider(c);
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
  DropFixtures(c);
  if (c.ownBody) DestroyBody(c.ownBody);
  c.ownBody = nullptr;
  ++structureChanges;
  if (c.slot >= 0) {
    c.GetObject().GetTransform().RemovePhysicsWatch();
    size_t i = static_cast<size_t>(c.slot);
    // The last entry fills the gap: removing slot 1 of 4 moves slot 3 to 1. If the collider is
    // itself the last, this assigns it its own slot, which is why the slot is set to -1 only
    // afterwards.
    colliders[i] = colliders.back();
    watches[i] = watches.back();
    colliders[i]->slot = c.slot;
    colliders.pop_back();
    watches.pop_back();
  }
  c.slot = -1;
  c.physics = nullptr;
  c.needsBuild = true;
}

// Only marks the collider; SyncCollider does the rebuild. Raising structureChanges gets the next
// sync past its early return, and zeroing the seen count makes the transform look moved so that
// the loop reaches this collider.
void PhysicsWorld::Invalidate(Collider2D& c) {
  c.needsBuild = true;
  ++structureChanges;
  if (c.slot >= 0) watches[static_cast<size_t>(c.slot)].seenChange = 0;
}

// Remakes the fixtures from scratch on whichever body now owns the collider. The old ones go
// first, while c.body still names the body whose collider list and mass must be updated.
void PhysicsWorld::BuildCollider(Collider2D& c) {
  DropFixtures(c);
  c.needsBuild = false;
  const Transform& t = c.GetTransform();
  watches[c.slot].seenChange = t.ChangeCount();
  RigidBody2D* rb = CachedBodyFor(c);
  b2Body* target = nullptr;
  if (rb) {
    if (c.ownBody) DestroyBody(c.ownBody);
    c.ownBody = nullptr;
    target = rb->body;
  } else {
    b2Transform frame = FrameOf(t);
    if (!c.ownBody) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = frame.p;
      def.angle = frame.q.GetAngle();
      c.ownBody = world.CreateBody(&def);
    } else {
      c.ownBody->SetTransform(frame.p, frame.q.GetAngle());
    }
    target = c.ownBody;
  }
  // Shapes are built in the body's frame. SyncCollider compares later maps with this stored one to
  // tell a plain move of the whole body from a change that needs new shapes.
  PlaneMap map = RelativeMap(target->GetTransform(), t);
  map.StoreTo(c.frame);
  watches[c.slot].seenLayer = c.GetObject().layer;
  // Fixtures point at this tag inside the collider. Its layer is clamped, so -1 becomes 0, while
  // seenLayer keeps the raw value that Sync compares.
  c.tag = {&c, &c.GetObject(), std::clamp(c.GetObject().layer, 0, kLayerCount - 1)};
  b2FixtureDef def;
  def.density = c.density;
  def.friction = c.friction;
  def.restitution = c.bounciness;
  def.isSensor = c.isTrigger;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c.tag);
  ShapeBuilder builder(*target, map, def, c.fixtures);
  c.BuildShapes(builder);
  if (rb) {
    c.body = rb;
    rb->colliders.push_back(&c);
    rb->ApplyMass();
  }
}

void PhysicsWorld::DropFixtures(Collider2D& c) {
  ++c.shapeBuilds;
  for (b2Fixture* f : c.fixtures) {
    if (world.IsLocked()) {
      // The fixture outlives this call, so its link to the collider is cut now. Step destroys it
      // once the world is unlocked.
      f->GetUserData().pointer = 0;
      doomedFixtures.push_back(f);
    } else {
      f->GetBody()->DestroyFixture(f);
    }
  }
  c.fixtures.clear();
  if (RigidBody2D* rb = c.body) {
    std::erase(rb->colliders, &c);
    rb->ApplyMass();
  }
  c.body = nullptr;
}

void PhysicsWorld::Refilter(Collider2D& c) {
  watches[c.slot].seenLayer = c.GetObject().layer;
  // Only a change in the clamped layer matters to the filter: going from -1 to -5 stays at 0 and
  // leaves the contacts alone.
  if (std::clamp(c.GetObject().layer, 0, kLayerCount - 1) != c.tag.layer) RefilterNow(c);
}

void PhysicsWorld::RefilterNow(Collider2D& c) {
  watches[c.slot].seenLayer = c.GetObject().layer;
  c.tag.layer = std::clamp(c.GetObject().layer, 0, kLayerCount - 1);
  for (b2Fixture* f : c.fixtures) f->Refilter();
}

void PhysicsWorld::DestroyBody(b2Body* b) {
  if (!world.IsLocked()) {
    world.DestroyBody(b);
    return;
  }
  for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->GetUserData().pointer = 0;
  doomedBodies.push_back(b);
}

void PhysicsWorld::AddJoint(Joint2D& j) {
  if (j.physics) return;
  j.physics = &owner;
  joints.push_back(&j);
  BuildJoint(j);
}

void PhysicsWorld::RemoveJoint(Joint2D& j) {
  DropJoint(j);
  std::erase(joints, &j);
  j.physics = nullptr;
  j.needsBuild = true;
}

void PhysicsWorld::BuildJoint(Joint2D& j) {
  DropJoint(j);
  // Set before the early returns, so a joint that cannot be built yet stays queued for SyncJoints.
  j.needsBuild = true;
  if (world.IsLocked()) return;
  RigidBody2D* rb = j.Body();
  if (!rb || !rb->body) return;
  // Anchors are computed from transforms, so both bodies must stand where their transforms are
  // before the joint is made.
  rb->SyncIfMoved();
  b2Body* other = ground;
  RigidBody2D* cb = j.connectedBody.Get();
  if (j.hasConnectedBody) {
    // A joint meant for a body that is absent waits; it does not fall back to the ground.
    if (!cb || !cb->body || cb == rb) return;
    cb->SyncIfMoved();
    other = cb->body;
  }
  Vec2 anchorWorld = j.GetTransform().TransformPoint(Vec3(j.anchor)).xy();
  Vec2 connectedWorld;
  // Both anchors start at the same world point, and connectedAnchor is overwritten to match it.
  if (j.autoConfigure) {
    connectedWorld = anchorWorld;
    j.connectedAnchor = cb ? cb->GetTransform().InverseTransformPoint(Vec3(anchorWorld)).xy() : anchorWorld;
  } else {
    connectedWorld = cb ? cb->GetTransform().TransformPoint(Vec3(j.connectedAnchor)).xy() : j.connectedAnchor;
  }
  JointBuild build{&world, rb->body, other, ToB2(anchorWorld), ToB2(connectedWorld), j.enableCollision};
  j.joint = j.Create(build);
  j.needsBuild = j.joint == nullptr;
}

void PhysicsWorld::DropJoint(Joint2D& j) {
  if (j.joint && !world.IsLocked()) world.DestroyJoint(j.joint);
  j.joint = nullptr;
}

// Forgets the Box2D pointers without destroying what they point to. With physics null, components
// that outlive this world no longer call into it when disabled or destroyed.
void PhysicsWorld::DetachEverything() {
  for (RigidBody2D* rb : bodies) {
    rb->body = nullptr;
    rb->physics = nullptr;
    rb->colliders.clear();
  }
  for (Collider2D* c : colliders) {
    c->fixtures.clear();
    c->ownBody = nullptr;
    c->body = nullptr;
    c->physics = nullptr;
    c->slot = -1;
    c->needsBuild = true;
  }
  for (Joint2D* j : joints) {
    j->joint = nullptr;
    j->physics = nullptr;
    j->needsBuild = true;
  }
  bodies.clear();
  colliders.clear();
  watches.clear();
  joints.clear();
  current.clear();
  previous.clear();
}

}  // namespace eng::detail
