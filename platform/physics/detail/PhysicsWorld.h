// Private to the physics module: the Box2D world behind Physics2D and the bookkeeping that ties
// its bodies, fixtures and joints to components. Game code never includes this.
#pragma once
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RigidBody2D.h"

namespace eng::detail {

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 ToVec2(const b2Vec2& v) { return {v.x, v.y}; }
inline FixtureTag* TagOf(const b2Fixture* f) {
  return reinterpret_cast<FixtureTag*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
inline b2BodyType BodyTypeToB2(BodyType2D t) {
  return t == BodyType2D::Static ? b2_staticBody : t == BodyType2D::Kinematic ? b2_kinematicBody : b2_dynamicBody;
}
inline bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// In-plane affine map: x' = a*x + b*y + tx, y' = c*x + d*y + ty.
struct PlaneMap {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  // Radii scale by the larger axis so a circle never shrinks inside its stretched outline.
  float RadiusScale() const { return std::max(std::sqrt(a * a + c * c), std::sqrt(b * b + d * d)); }
  bool NearlyEquals(const float stored[6]) const;
  void StoreTo(float stored[6]) const;
};

// A transform's in-plane frame: its position and the direction of its x axis (scale and
// mirroring stay in the shapes, see RelativeMap).
b2Transform FrameOf(const Transform& t);
float AngleOf(const Quat& q);
// Maps the transform's own space into `frame`'s space, keeping only the x-y plane.
PlaneMap RelativeMap(const b2Transform& frame, const Transform& t);

class LayerFilter final : public b2ContactFilter {
 public:
  explicit LayerFilter(const std::array<uint32_t, kLayerCount>& masks) : masks(masks) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

 private:
  const std::array<uint32_t, kLayerCount>& masks;
};

// Velocities at the start of a contact, before the solver removes the approach speed.
struct BeginSample {
  const b2Contact* contact;
  Vec2 relativeVelocity;  // fixture B's body minus fixture A's, at the contact point
};

class BeginRecorder final : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override;
  std::vector<BeginSample> samples;
};

// A touching collider pair in one step, summed over all their fixture contacts.
struct TouchPair {
  uint64_t key = 0;      // lower id in the high half
  Ref<Collider2D> a, b;  // a has the lower id
  bool trigger = false;
  int parts = 0;
  int points = 0;
  Vec2 pointSum, normalSum, velocitySum;  // normal from a towards b; velocity b minus a
  Vec2 Point() const { return points > 0 ? pointSum / static_cast<float>(points) : Vec2{}; }
  Vec2 Normal() const { return normalSum.Normalized(); }
  Vec2 RelativeVelocity() const { return parts > 0 ? velocitySum / static_cast<float>(parts) : Vec2{}; }
};

enum class TouchPhase : uint8_t { Enter, Stay, Exit };
struct TouchEvent {
  uint32_t index;  // into `current` (Enter, Stay) or `previous` (Exit)
  TouchPhase phase;
};

// What a joint subclass needs to make its Box2D joint; anchors in world units.
struct JointBuild {
  b2World* world;
  b2Body* bodyA;
  b2Body* bodyB;
  b2Vec2 anchorA;
  b2Vec2 anchorB;
  bool collideConnected;
};

// Point and distance tests shared by the queries and Collider2D (Physics2DQueries.cpp).
bool ContainsPoint(const b2Fixture& f, int child, b2Vec2 p);
Vec2 ClosestPointOn(const std::vector<b2Fixture*>& fixtures, Vec2 point);

struct PhysicsWorld {
  explicit PhysicsWorld(Physics2D& owner);
  ~PhysicsWorld();

  Physics2D& owner;
  std::array<uint32_t, kLayerCount> layerMasks;
  b2World world;
  LayerFilter filter;
  BeginRecorder recorder;
  b2Body* ground = nullptr;  // joints to the world attach here

  std::vector<RigidBody2D*> bodies;  // parents before children, so write-backs nest
  std::vector<Collider2D*> colliders;
  // What the last sync saw of each collider's object, index-aligned with `colliders` and kept
  // dense: every query polls all of it. seenChange 0 forces a rebuild.
  struct Watch {
    const Object* object;
    uint32_t seenChange;
    int seenLayer;
    // The body FindBodyFor last gave, kept while no body came or went and no node changed parent.
    RigidBody2D* foundBody = nullptr;
    uint64_t foundAtBodies = ~0ull, foundAtHierarchy = ~0ull;
  };
  std::vector<Watch> watches;
  std::vector<Joint2D*> joints;
  uint32_t nextColliderId = 1;
  uint32_t queryStamp = 0;

  std::vector<TouchPair> current, previous;
  std::vector<TouchEvent> events;
  std::vector<RigidBody2D*> moved;        // written back this step
  std::vector<RaycastHit2D> scratchHits;  // query results before sorting (no game code runs meanwhile)
  std::vector<Collider2D*> scratchColliders;
  std::vector<b2Body*> doomedBodies;
  std::vector<b2Fixture*> doomedFixtures;

  // --- components coming and going (PhysicsWorld.cpp) ---
  void AddBody(RigidBody2D& rb);
  void RemoveBody(RigidBody2D& rb);
  void AddCollider(Collider2D& c);
  void RemoveCollider(Collider2D& c);
  void AddJoint(Joint2D& j);
  void RemoveJoint(Joint2D& j);
  void BuildCollider(Collider2D& c);
  void Invalidate(Collider2D& c);  // rebuild at the next sync
  void DropFixtures(Collider2D& c);
  void BuildJoint(Joint2D& j);
  void DropJoint(Joint2D& j);
  // Refilter picks up a changed object layer (re-asking the filter only if it changed);
  // RefilterNow always re-asks it, for a changed collision matrix.
  void Refilter(Collider2D& c);
  void RefilterNow(Collider2D& c);
  void DestroyBody(b2Body* b);
  void DetachEverything();
  static RigidBody2D* FindBodyFor(const Collider2D& c);
  RigidBody2D* CachedBodyFor(const Collider2D& c);
  static const std::vector<b2Fixture*>& FixturesOf(const Collider2D& c) { return c.fixtures; }
  // True the first time a query meets `c` (one result per collider).
  static bool FirstSight(Collider2D& c, uint32_t stamp) {
    if (c.queryStamp == stamp) return false;
    c.queryStamp = stamp;
    return true;
  }

  // --- the step (PhysicsStep.cpp) ---
  void Sync(bool forStep);
  void SyncJoints();
  // What Sync saw last: the world-wide count of moves of watched nodes, and of structural changes.
  uint64_t seenPhysicsChange = ~0ull;
  uint64_t structureChanges = 0, seenStructure = ~0ull;
  uint64_t bodyChanges = 0;  // bodies added or removed
  void SyncBody(RigidBody2D& rb, bool forStep);
  void SyncCollider(Collider2D& c);
  void Step();
  void CopyBack();

  // --- contact reports (ContactReports.cpp) ---
  void GatherContacts();
  void KinematicPass();
  void KinematicPassFor(Collider2D& c);
  void MergeCurrent();
  void Dispatch();
};

}  // namespace eng::detail
