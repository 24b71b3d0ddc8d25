// A simulated body. Colliders on its object and its descendants (up to the next body) are
// its shapes; the body follows its transform when the transform is moved and writes its
// simulated placement back after every step.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector.h"

class b2Body;

namespace eng {

class Collider2D;
class Physics2D;
namespace detail {
struct PhysicsWorld;
}

enum class BodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class RigidBody2D : public Component {
 public:
  explicit RigidBody2D(BodyType2D type = BodyType2D::Dynamic) : bodyType(type) {}
  ~RigidBody2D() override;

  BodyType2D BodyType() const { return bodyType; }
  void SetBodyType(BodyType2D type);
  bool IsKinematic() const { return bodyType == BodyType2D::Kinematic; }
  // Switches between kinematic and dynamic (a static body stays static when cleared).
  void SetIsKinematic(bool on);
  // A body that is not simulated has no contacts and is invisible to queries.
  bool Simulated() const { return simulated; }
  void SetSimulated(bool on);

  // By default the mass is the one set here (1) whatever the shapes; with auto mass it comes
  // from the colliders' densities. Inertia always follows the shapes, scaled to the mass.
  float Mass() const;
  void SetMass(float kg);
  bool UseAutoMass() const { return useAutoMass; }
  void SetUseAutoMass(bool on);
  float LinearDrag() const { return linearDrag; }
  void SetLinearDrag(float d);
  float AngularDrag() const { return angularDrag; }
  void SetAngularDrag(float d);
  float GravityScale() const { return gravityScale; }
  void SetGravityScale(float s);
  bool FreezeRotation() const { return freezeRotation; }
  void SetFreezeRotation(bool on);
  // Swept collision against other dynamic bodies, for small fast things.
  bool Continuous() const { return continuous; }
  void SetContinuous(bool on);

  Vec2 Velocity() const;
  void SetVelocity(Vec2 v);
  float AngularVelocity() const;  // degrees per second, counter-clockwise
  void SetAngularVelocity(float degPerSec);
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  Vec2 WorldCenterOfMass() const;
  // Velocity of the body's material at a world point (includes the spin).
  Vec2 PointVelocity(Vec2 worldPoint) const;

  // Placement of the body (its object's origin) in world units and degrees.
  Vec2 Position() const;
  void SetPosition(Vec2 p);
  float Rotation() const;
  void SetRotation(float degrees);
  // Moves through the next step (kinematic and dynamic bodies keep their contacts on the
  // way, and their velocity is restored after it); a static body is placed at once.
  void MovePosition(Vec2 p);

  bool IsAwake() const;
  void WakeUp();

  const std::vector<Collider2D*>& AttachedColliders() const { return colliders; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct detail::PhysicsWorld;
  void ApplyMass();
  bool SyncIfMoved() const;

  BodyType2D bodyType;
  bool simulated = true;
  bool useAutoMass = false;
  bool freezeRotation = false;
  bool continuous = false;
  float mass = 1;
  float linearDrag = 0;
  float angularDrag = 0.05f;
  float gravityScale = 1;

  Physics2D* physics = nullptr;
  b2Body* body = nullptr;
  std::vector<Collider2D*> colliders;
  mutable uint32_t seenChange = 0;
  int depth = 0;
  bool hasMoveTarget = false;
  bool restoreVelocity = false;
  Vec2 moveTarget;
  Vec2 savedVelocity;
};

}  // namespace eng
