// The 2D physics service: owns the simulation, steps it once per fixed step, reports contacts
// to components after the step, and answers ray, circle and overlap queries on layer masks.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/World.h"
#include "platform/math/Vector.h"
#include "platform/physics/Contact.h"
#include "platform/physics/RaycastHit2D.h"

namespace eng {

class Collider2D;

namespace detail {
struct PhysicsWorld;
}

constexpr int kLayerCount = 32;
// Colliders on this layer are left out of queries that use the default mask.
constexpr int kIgnoreQueriesLayer = 2;
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr uint32_t kDefaultMask = kAllLayers & ~(1u << kIgnoreQueriesLayer);
constexpr uint32_t LayerBit(int layer) { return layer >= 0 && layer < kLayerCount ? 1u << layer : 0u; }

class Physics2D : public FrameSystem {
 public:
  // Registers itself with `world` and becomes Current(); the destructor unregisters. Physics
  // components that were enabled before it existed are picked up here.
  explicit Physics2D(World& world);
  ~Physics2D() override;
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  static Physics2D& Current();
  static bool HasCurrent();

  Vec2 Gravity() const;
  void SetGravity(Vec2 g);

  // The collision matrix: whether colliders on layers a and b touch (default: all do).
  // Queries ignore it; they filter by their own mask.
  void SetLayerCollision(int a, int b, bool collide);
  bool GetLayerCollision(int a, int b) const;
  uint32_t LayerCollisionMask(int layer) const;

  // Brings bodies and fixtures in line with transforms moved since the last sync. Every
  // query does this first, so a moved collider is seen without waiting for a step.
  void SyncTransforms();

  void PhysicsStep() override;

  // --- queries on Current() (no physics: no hits) ---
  // Lists come back in pooled buffers: shots and legs query every step, and a fresh heap list per
  // query would be the frame's main allocation.
  // Rays never hit a collider they start inside; zero-length or NaN rays hit nothing.
  static std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance,
                                             uint32_t layerMask = kDefaultMask);
  // One hit per collider (its nearest), nearest first.
  static PooledVector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                               uint32_t layerMask = kDefaultMask);
  // A circle swept along the direction. Colliders it already overlaps at the start come first
  // at distance 0, their normal pointing from the collider's closest point to the origin (or
  // against the direction when the origin is inside).
  static PooledVector<RaycastHit2D> CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                                  uint32_t layerMask = kDefaultMask);
  static std::optional<RaycastHit2D> CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                                uint32_t layerMask = kDefaultMask);
  // Overlap results are in collider creation order.
  static PooledVector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, uint32_t layerMask = kDefaultMask);
  static PooledVector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angleDeg,
                                                 uint32_t layerMask = kDefaultMask);
  static PooledVector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t layerMask = kDefaultMask);
  static Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kDefaultMask);
  // The point of `collider` nearest to `point` (the point itself when inside).
  static Vec2 ClosestPoint(Vec2 point, const Collider2D& collider);

  // Engine-internal: the simulation behind this service.
  detail::PhysicsWorld& Impl() { return *impl; }
  World& GetWorld() const { return *world; }

 private:
  World* world;
  std::unique_ptr<detail::PhysicsWorld> impl;
};

}  // namespace eng
