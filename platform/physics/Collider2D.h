// Base of every 2D collider: the shared material, trigger and layer settings, and the link to
// the body it is a shape of (the nearest enabled RigidBody2D up the hierarchy, or an implicit
// static body of its own that follows its transform).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector.h"
#include "platform/physics/Bounds2D.h"

class b2Body;
class b2Fixture;

namespace eng {

class Collider2D;
class Physics2D;
class RigidBody2D;
namespace detail {
struct PhysicsWorld;
class ShapeBuilder;
}  // namespace detail

// What every fixture's user data points at: the owner, its object (queries read the object's
// layer as it is now) and the layer the contact filter reads (refreshed every step).
struct FixtureTag {
  Collider2D* collider = nullptr;
  const Object* object = nullptr;
  int layer = 0;
};

class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool IsTrigger() const { return isTrigger; }
  void SetIsTrigger(bool on);
  Vec2 Offset() const { return offset; }
  void SetOffset(Vec2 o);
  float Density() const { return density; }
  void SetDensity(float d);
  float Friction() const { return friction; }
  void SetFriction(float f);
  float Bounciness() const { return bounciness; }
  void SetBounciness(float b);

  // Reports contacts and trigger overlaps with other non-dynamic colliders even though this
  // collider is moved by placement (kinematic or body-less), which the simulation alone
  // never does.
  bool kinematicContacts = false;

  int Layer() const;  // its object's layer
  const std::string& Tag() const;
  RigidBody2D* AttachedBody() const { return body; }
  // World box around the shapes; an empty box at the object's position when it has none.
  Bounds2D Bounds() const;
  Vec2 ClosestPoint(Vec2 point) const;
  bool OverlapPoint(Vec2 point) const;
  // Moves on whenever the collider's shapes in the world may differ from what they were when it
  // was last asked (rebuilt, moved, turned), so a reader can keep what it worked out from them
  // while this holds.
  uint64_t GeometryVersion() const;
  // Creation order among colliders: orders overlap results and contact reports.
  uint32_t Id() const { return id; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Emits the shapes in this collider's own space (offset included, before its scale).
  virtual void BuildShapes(detail::ShapeBuilder& builder) const = 0;
  // Subclass setters call this when the shapes change.
  void ShapeChanged();

 private:
  friend struct detail::PhysicsWorld;
  void EnsureBuilt() const;

  bool isTrigger = false;
  Vec2 offset;
  float density = 1;
  float friction = 0.4f;
  float bounciness = 0;

  Physics2D* physics = nullptr;
  RigidBody2D* body = nullptr;  // the explicit body, or null
  b2Body* ownBody = nullptr;    // the implicit static body, when there is no explicit one
  std::vector<b2Fixture*> fixtures;
  FixtureTag tag;
  uint32_t id = 0;
  int slot = -1;  // index among the physics service's colliders
  uint32_t queryStamp = 0;
  bool needsBuild = true;
  uint32_t shapeBuilds = 0;  // bumped whenever its fixtures are dropped or rebuilt
  mutable uint64_t geometryVersion = 0;
  mutable uint32_t seenShapeBuilds = 0;
  mutable float seenPose[4] = {0, 0, 0, 1};  // its fixtures' body: position, sine, cosine
  float frame[6] = {1, 0, 0, 1, 0, 0};       // collider space -> body space at the last build
};

}  // namespace eng
