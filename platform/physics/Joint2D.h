// Base of the 2D joints: ties its object's RigidBody2D to another body, or to a fixed point
// of the world when no connected body is set. The joint exists while the component is enabled
// and both bodies exist; it is rebuilt when a body comes back.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

class b2Joint;

namespace eng {

class Physics2D;
class RigidBody2D;
namespace detail {
struct PhysicsWorld;
struct JointBuild;
}  // namespace detail

class Joint2D : public Component {
 public:
  ~Joint2D() override;

  RigidBody2D* Body() const;  // the RigidBody2D on this object
  RigidBody2D* ConnectedBody() const { return connectedBody.Get(); }
  void SetConnectedBody(RigidBody2D* other);
  // In this object's space.
  Vec2 Anchor() const { return anchor; }
  void SetAnchor(Vec2 local);
  // A world point when there is no connected body, else in the connected object's space.
  // Setting it turns off the automatic choice (the point where Anchor is when the joint is made).
  Vec2 ConnectedAnchor() const { return connectedAnchor; }
  void SetConnectedAnchor(Vec2 p);
  bool AutoConfigureConnectedAnchor() const { return autoConfigure; }
  void SetAutoConfigureConnectedAnchor(bool on);
  bool EnableCollision() const { return enableCollision; }
  void SetEnableCollision(bool on);

  bool IsBuilt() const { return joint != nullptr; }
  Vec2 AnchorWorld() const;
  // Where the joint holds the other end, in world units.
  Vec2 ConnectedAnchorWorld() const;
  Vec2 ReactionForce() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  virtual b2Joint* Create(const detail::JointBuild& build) = 0;
  // Settings that only take effect when the joint is made call this.
  void Rebuild();
  b2Joint* Handle() const { return joint; }

 private:
  friend struct detail::PhysicsWorld;

  Ref<RigidBody2D> connectedBody;
  bool hasConnectedBody = false;
  Vec2 anchor;
  Vec2 connectedAnchor;
  bool autoConfigure = true;
  bool enableCollision = false;

  Physics2D* physics = nullptr;
  b2Joint* joint = nullptr;
  bool needsBuild = true;
};

}  // namespace eng
