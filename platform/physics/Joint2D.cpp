// Joint base: joins the physics service on enable and keeps its anchors and connected body.
#include "platform/physics/Joint2D.h"

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/detail/PhysicsWorld.h"

namespace eng {

// Unregisters here too, so a joint destroyed while `physics` is still set does not leave the
// simulation holding a dead pointer.
Joint2D::~Joint2D() {
  if (physics) physics->Impl().RemoveJoint(*this);
}

void Joint2D::OnEnable() {
  // Joins only the service that simulates this joint's own world. With no such service nothing
  // happens yet: the Physics2D constructor adds joints that are already enabled.
  if (Physics2D::HasCurrent() && &Physics2D::Current().GetWorld() == &GetWorld()) {
    Physics2D::Current().Impl().AddJoint(*this);
  }
}

void Joint2D::OnDisable() {
  if (physics) physics->Impl().RemoveJoint(*this);
}

RigidBody2D* Joint2D::Body() const { return GetObject().Get<RigidBody2D>(); }

void Joint2D::Rebuild() {
  // Set before the null test, so the request stays recorded when there is no service to build the
  // joint now.
  needsBuild = true;
  if (physics) physics->Impl().BuildJoint(*this);
}

void Joint2D::SetConnectedBody(RigidBody2D* other) {
  connectedBody = other;
  // Kept apart from the reference, so a null reference to a body once asked for can be told from a
  // joint meant for the world.
  hasConnectedBody = other != nullptr;
  Rebuild();
}

void Joint2D::SetAnchor(Vec2 local) {
  anchor = local;
  Rebuild();
}

void Joint2D::SetConnectedAnchor(Vec2 p) {
  connectedAnchor = p;
  autoConfigure = false;
  Rebuild();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool on) {
  autoConfigure = on;
  Rebuild();
}

void Joint2D::SetEnableCollision(bool on) {
  enableCollision = on;
  Rebuild();
}

Vec2 Joint2D::AnchorWorld() const {
  if (joint) return detail::ToVec2(joint->GetAnchorA());
  return GetTransform().TransformPoint(Vec3(anchor)).xy();
}

Vec2 Joint2D::ConnectedAnchorWorld() const {
  if (joint) return detail::ToVec2(joint->GetAnchorB());
  if (autoConfigure) return AnchorWorld();
  RigidBody2D* cb = connectedBody.Get();
  return cb ? cb->GetTransform().TransformPoint(Vec3(connectedAnchor)).xy() : connectedAnchor;
}

Vec2 Joint2D::ReactionForce() const {
  // Box2D wants the inverse time step to turn its stored impulse into a force: with a step of 0.02
  // s the factor is 50, so an impulse of 2 reads as 100.
  return joint ? detail::ToVec2(joint->GetReactionForce(1.f / Time::fixedDeltaTime)) : Vec2{};
}

}  // namespace eng
