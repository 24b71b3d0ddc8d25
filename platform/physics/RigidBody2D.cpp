// Rigid body settings and the forces, velocities and placements game code drives it with.
#include "platform/physics/RigidBody2D.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/detail/PhysicsWorld.h"

namespace eng {
using detail::ToB2;
using detail::ToVec2;

RigidBody2D::~RigidBody2D() {
  if (physics) physics->Impl().RemoveBody(*this);
}

void RigidBody2D::OnEnable() {
  // The body joins only if the current physics belongs to this object's own world; otherwise it
  // stays without a b2Body and the setters just store their values.
  if (Physics2D::HasCurrent() && &Physics2D::Current().GetWorld() == &GetWorld()) {
    Physics2D::Current().Impl().AddBody(*this);
  }
}

void RigidBody2D::OnDisable() {
  if (physics) physics->Impl().RemoveBody(*this);
}

// Lets calls between steps see a transform that game code has just moved. Passing false leaves a
// pending MovePosition target for the step. Returns true only if the body was placed again.
bool RigidBody2D::SyncIfMoved() const {
  if (!body || !physics || GetTransform().ChangeCount() == seenChange) return false;
  physics->Impl().SyncBody(const_cast<RigidBody2D&>(*this), false);
  return true;
}

void RigidBody2D::ApplyMass() {
  if (!body || body->GetType() != b2_dynamicBody) return;
  body->ResetMassData();
  if (useAutoMass) return;
  b2MassData md;
  body->GetMassData(&md);
  // Keep the shapes' centre and inertia distribution, scaled to the chosen mass.
  float target = mass > 0 ? mass : 1e-3f;
  // Box2D gives inertia about the body's origin, so the part due to the centre's offset is taken
  // out, the rest is scaled, and the offset is added back for the new mass. With mass 4, centre
  // (1, 0) and inertia 6, the central part is 2; for a target of 1 the result is 2 * 1/4 + 1 =
  // 1.5.
  float lever = b2Dot(md.center, md.center);
  float centralI = md.I - md.mass * lever;
  md.I = md.mass > 0 ? centralI * (target / md.mass) + target * lever : 0;
  md.mass = target;
  body->SetMassData(&md);
}

void RigidBody2D::SetBodyType(BodyType2D type) {
  if (type == bodyType) return;
  bodyType = type;
  if (!body) return;
  // Changing the type makes Box2D recompute the mass from the shapes, so the chosen mass has to be
  // applied again.
  body->SetType(detail::BodyTypeToB2(type));
  ApplyMass();
  body->SetAwake(true);
}

void RigidBody2D::SetIsKinematic(bool on) {
  if (on) {
    SetBodyType(BodyType2D::Kinematic);
  } else if (bodyType == BodyType2D::Kinematic) {
    SetBodyType(BodyType2D::Dynamic);
  }
}

void RigidBody2D::SetSimulated(bool on) {
  simulated = on;
  if (body && body->IsEnabled() != on) body->SetEnabled(on);
}

// With auto mass but no body there are no shapes to weigh, so the stored value is returned.
float RigidBody2D::Mass() const { return body && useAutoMass ? body->GetMass() : mass; }

void RigidBody2D::SetMass(float kg) {
  if (!std::isfinite(kg)) return;
  mass = kg;
  ApplyMass();
}

void RigidBody2D::SetUseAutoMass(bool on) {
  useAutoMass = on;
  ApplyMass();
}

void RigidBody2D::SetLinearDrag(float d) {
  linearDrag = d;
  if (body) body->SetLinearDamping(d);
}

void RigidBody2D::SetAngularDrag(float d) {
  angularDrag = d;
  if (body) body->SetAngularDamping(d);
}

void RigidBody2D::SetGravityScale(float s) {
  gravityScale = s;
  if (body) body->SetGravityScale(s);
}

void RigidBody2D::SetFreezeRotation(bool on) {
  freezeRotation = on;
  if (!body) return;
  body->SetFixedRotation(on);  // resets the mass data
  ApplyMass();
}

void RigidBody2D::SetContinuous(bool on) {
  continuous = on;
  if (body) body->SetBullet(on);
}

Vec2 RigidBody2D::Velocity() const { return body ? ToVec2(body->GetLinearVelocity()) : Vec2{}; }

void RigidBody2D::SetVelocity(Vec2 v) {
  if (!body || !detail::IsFinite(v)) return;
  body->SetLinearVelocity(ToB2(v));
  // CopyBack puts savedVelocity back after a MovePosition step, so a velocity set before then must
  // be stored there too or it would be lost.
  if (restoreVelocity) savedVelocity = v;
}

float RigidBody2D::AngularVelocity() const { return body ? body->GetAngularVelocity() * kRad2Deg : 0.f; }

void RigidBody2D::SetAngularVelocity(float degPerSec) {
  if (body && std::isfinite(degPerSec)) body->SetAngularVelocity(degPerSec * kDeg2Rad);
}

void RigidBody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!body || !detail::IsFinite(force)) return;
  // An impulse changes the velocity at once; a force is gathered and acts over the next step. Both
  // wake the body.
  if (mode == ForceMode2D::Impulse) {
    body->ApplyLinearImpulseToCenter(ToB2(force), true);
  } else {
    body->ApplyForceToCenter(ToB2(force), true);
  }
}

void RigidBody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
  if (!body || !detail::IsFinite(force) || !detail::IsFinite(worldPoint)) return;
  // The spin depends on the distance from the centre of mass to the point, so a moved body must be
  // placed first. AddForce acts at the centre and needs no sync.
  SyncIfMoved();
  if (mode == ForceMode2D::Impulse) {
    body->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
  } else {
    body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
  }
}

void RigidBody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body || !std::isfinite(torque)) return;
  if (mode == ForceMode2D::Impulse) {
    body->ApplyAngularImpulse(torque, true);
  } else {
    body->ApplyTorque(torque, true);
  }
}

Vec2 RigidBody2D::WorldCenterOfMass() const {
  SyncIfMoved();
  return body ? ToVec2(body->GetWorldCenter()) : Position();
}

Vec2 RigidBody2D::PointVelocity(Vec2 worldPoint) const {
  SyncIfMoved();
  return body ? ToVec2(body->GetLinearVelocityFromWorldPoint(ToB2(worldPoint))) : Vec2{};
}

Vec2 RigidBody2D::Position() const {
  SyncIfMoved();
  return body ? ToVec2(body->GetPosition()) : GetTransform().Position().xy();
}

void RigidBody2D::SetPosition(Vec2 p) {
  if (!detail::IsFinite(p)) return;
  Transform& t = GetTransform();
  // The transform is written first and the body follows from it, so the two agree without waiting
  // for a step. The z is kept.
  t.SetPosition({p.x, p.y, t.Position().z});
  SyncIfMoved();
}

float RigidBody2D::Rotation() const {
  SyncIfMoved();
  return (body ? body->GetAngle() : detail::AngleOf(GetTransform().Rotation())) * kRad2Deg;
}

void RigidBody2D::SetRotation(float degrees) {
  if (!std::isfinite(degrees)) return;
  Transform& t = GetTransform();
  Quat rot = t.Rotation();
  // Only the difference is applied, as a turn about the world z axis, so any tilt survives: from
  // 30 to 90 degrees is a turn of 60.
  float delta = degrees - detail::AngleOf(rot) * kRad2Deg;
  t.SetRotation(Quat::AngleAxis(delta, {0, 0, 1}) * rot);
  SyncIfMoved();
  // Keep the exact angle asked for rather than the one read back from the quaternion.
  if (body) body->SetTransform(body->GetPosition(), degrees * kDeg2Rad);
}

void RigidBody2D::MovePosition(Vec2 p) {
  if (!detail::IsFinite(p)) return;
  if (!body || bodyType == BodyType2D::Static) {
    SetPosition(p);
    return;
  }
  // Nothing moves yet. SyncBody turns the distance into a velocity for one step: 1 unit with a
  // step of 0.02 s gives 50 units per second. A second call before the step replaces the target.
  moveTarget = p;
  hasMoveTarget = true;
}

bool RigidBody2D::IsAwake() const { return body && body->IsAwake(); }

void RigidBody2D::WakeUp() {
  if (body) body->SetAwake(true);
}

}  // namespace eng
