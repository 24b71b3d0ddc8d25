// Collider base: joins the physics service on enable, leaves on disable, and answers questions
// about its own shapes (bounds, closest point) after bringing them up to date.
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <limits>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/detail/PhysicsWorld.h"

namespace eng {

// Keeps a collider's settings apart from its Box2D fixtures: setters store a value and call
// ShapeChanged, which only flags the work, and EnsureBuilt brings the shapes up to date before a
// question about them is answered. While `physics` is null the flag just waits and EnsureBuilt
// returns at once, so answers come from whatever fixtures are held.
Collider2D::~Collider2D() {
  if (physics) physics->Impl().RemoveCollider(*this);
}

void Collider2D::OnEnable() {
  // A collider whose world is not the one the current service runs is not registered.
  if (Physics2D::HasCurrent() && &Physics2D::Current().GetWorld() == &GetWorld()) {
    Physics2D::Current().Impl().AddCollider(*this);
  }
}

void Collider2D::OnDisable() {
  if (physics) physics->Impl().RemoveCollider(*this);
}

void Collider2D::ShapeChanged() {
  needsBuild = true;
  if (physics) physics->Impl().Invalidate(*this);
}

void Collider2D::SetIsTrigger(bool on) {
  if (on == isTrigger) return;
  isTrigger = on;
  ShapeChanged();
}

void Collider2D::SetOffset(Vec2 o) {
  if (!detail::IsFinite(o)) return;
  offset = o;
  ShapeChanged();
}

void Collider2D::SetDensity(float d) {
  // Written as a negated test so that NaN, which fails the comparison, is refused along with
  // negatives.
  if (!(d >= 0)) return;
  density = d;
  ShapeChanged();
}

void Collider2D::SetFriction(float f) {
  if (!(f >= 0)) return;
  friction = f;
  ShapeChanged();
}

void Collider2D::SetBounciness(float b) {
  if (!(b >= 0)) return;
  bounciness = b;
  ShapeChanged();
}

int Collider2D::Layer() const { return GetObject().layer; }

const std::string& Collider2D::Tag() const { return GetObject().tag; }

void Collider2D::EnsureBuilt() const {
  if (!physics) return;
  auto& w = physics->Impl();
  // The body goes first: the fixtures' place in the world comes from its transform.
  if (body) w.SyncBody(*body, false);
  w.SyncCollider(const_cast<Collider2D&>(*this));
}

Bounds2D Collider2D::Bounds() const {
  EnsureBuilt();
  if (fixtures.empty()) {
    Vec2 p = GetTransform().Position().xy();
    return {p, p};
  }
  b2AABB box;
  // Starts inside out, so the first Combine replaces it with that child's box.
  box.lowerBound.Set(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
  box.upperBound = -box.lowerBound;
  for (const b2Fixture* f : fixtures) {
    const b2Shape& s = *f->GetShape();
    for (int child = 0; child < s.GetChildCount(); ++child) {
      b2AABB part;
      s.ComputeAABB(&part, f->GetBody()->GetTransform(), child);
      box.Combine(part);
    }
  }
  return {detail::ToVec2(box.lowerBound), detail::ToVec2(box.upperBound)};
}

Vec2 Collider2D::ClosestPoint(Vec2 point) const {
  EnsureBuilt();
  if (!detail::IsFinite(point)) return point;
  return detail::ClosestPointOn(fixtures, point);
}

uint64_t Collider2D::GeometryVersion() const {
  EnsureBuilt();
  // With no fixtures the pose reads as the unturned origin, so it stays equal from call to call.
  float pose[4] = {0, 0, 0, 1};
  if (!fixtures.empty()) {
    const b2Transform& t = fixtures.front()->GetBody()->GetTransform();
    pose[0] = t.p.x;
    pose[1] = t.p.y;
    pose[2] = t.q.s;
    pose[3] = t.q.c;
  }
  // Compared exactly, and only when asked: two moves between calls count once, and a move undone
  // before the next call counts as none unless the fixtures were rebuilt.
  if (shapeBuilds != seenShapeBuilds || !std::equal(pose, pose + 4, seenPose)) {
    ++geometryVersion;
    seenShapeBuilds = shapeBuilds;
    std::copy(pose, pose + 4, seenPose);
  }
  return geometryVersion;
}

bool Collider2D::OverlapPoint(Vec2 point) const {
  EnsureBuilt();
  if (!detail::IsFinite(point)) return false;
  for (const b2Fixture* f : fixtures) {
    for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
      if (detail::ContainsPoint(*f, child, detail::ToB2(point))) return true;
    }
  }
  return false;
}

}  // namespace eng
