// Placement of an object: local position, rotation and scale under an optional parent.
// Every write marks the subtree, so a world read right after a write (even of a parent)
// sees the new placement.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/BlockPool.h"
#include "platform/math/Matrix.h"
#include "platform/math/Quat.h"
#include "platform/math/Vector.h"

namespace eng {

class Object;

class Transform {
 public:
  explicit Transform(Object& owner);
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vec3 LocalPosition() const { return localPos; }
  void SetLocalPosition(Vec3 p);
  Quat LocalRotation() const { return localRot; }
  void SetLocalRotation(Quat q);
  Vec3 LocalEulerAngles() const { return localRot.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(Quat::Euler(deg)); }
  Vec3 LocalScale() const { return localScale; }
  void SetLocalScale(Vec3 s);

  Vec3 Position() const;
  void SetPosition(Vec3 p);
  Quat Rotation() const;
  void SetRotation(Quat q);
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }
  // Product of the local scales up the chain (exact for unrotated or uniformly scaled chains).
  Vec3 LossyScale() const;

  Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
  Vec3 Up() const { return Rotation() * Vec3::Up(); }
  Vec3 Right() const { return Rotation() * Vec3::Right(); }
  // Turns +z along `forward` with +y towards `up`. A zero (or NaN) forward keeps the current
  // rotation, so a projectile at rest or dust with no velocity never gets a NaN rotation.
  void LookAlong(Vec3 forward, Vec3 up = Vec3::Up());
  // Forward stays world forward, +y turns along `up` (the in-plane "point this way").
  void PointUpAlong(Vec3 up);
  void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }
  void Rotate(Vec3 localEulerDeg) { SetLocalRotation(localRot * Quat::Euler(localEulerDeg)); }

  Vec3 TransformPoint(Vec3 p) const { return World().MultiplyPoint(p); }
  Vec3 InverseTransformPoint(Vec3 p) const { return InverseWorld().MultiplyPoint(p); }
  Vec3 TransformDirection(Vec3 d) const { return Rotation() * d; }
  Vec3 InverseTransformDirection(Vec3 d) const { return Rotation().Inverse() * d; }
  Vec3 TransformVector(Vec3 v) const { return World().MultiplyVector(v); }
  const Matrix34& World() const;
  // The inverse of World(), kept until the placement next changes: a limb lays all its
  // segments under one parent each frame, and each world write goes through this.
  const Matrix34& InverseWorld() const;

  // Re-parents. With keepWorld the world placement is unchanged, otherwise the local one.
  // Parenting under oneself or a descendant, or to or from a destroyed object, is refused
  // (returns false).
  bool SetParent(Transform* newParent, bool keepWorld = true);
  Transform* Parent() const { return parent; }
  Transform& Root();
  const PooledVector<Transform*>& Children() const { return children; }
  int ChildCount() const { return static_cast<int>(children.size()); }
  Transform* Child(int i) const { return i >= 0 && i < ChildCount() ? children[i] : nullptr; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  bool IsChildOf(const Transform& other) const;      // true for self too
  Transform* Find(std::string_view namePath) const;  // "Child/Grandchild"

  Object& GetObject() const { return *owner; }
  // Bumped whenever this node's world placement may have changed, for the nodes physics
  // watches (see below); physics compares it with the value it saw at its last sync.
  uint32_t ChangeCount() const { return changeCount; }
  // Physics registers the nodes that carry a body or a collider. Moving any of them bumps one
  // world-wide counter, so a query sees at a glance that nothing it knows of has moved. Only
  // these nodes' change counters are kept exact: physics is their only reader.
  void AddPhysicsWatch();
  void RemovePhysicsWatch();
  static uint64_t PhysicsChangeCount() { return physicsChangeCount; }
  // Bumped whenever any node gains, loses or changes its parent, so an answer found by walking
  // up the tree can be kept until the tree changes.
  static uint64_t HierarchyChangeCount() { return hierarchyChangeCount; }

  // Drawing between fixed steps. Steps run at 50 Hz and frames at 60, so a node moved only in
  // the steps would stand still one frame in six. A node whose position is written during a
  // step is drawn shifted back along that step's motion by the part of a step the clock has
  // not yet run; moves made between steps are drawn in full, and its subtree takes the shift. Only drawing reads these:
  // the placement above stays the simulated one.
  Matrix34 DrawWorld() const;
  Vec3 DrawPosition() const { return Position() + DrawOffset(); }
  Vec3 DrawOffset() const;
  // Drops the in-between drawing of this subtree until the next step, so a placement that is
  // a jump (respawn, a map's move) never sweeps across the screen. A root placed outside a
  // step, and a node created during one, get this by themselves.
  void Teleported();
  static void SetInterpolation(bool on) { interpolation = on; }
  static bool Interpolation() { return interpolation; }
  static int InterpolatedCount() { return static_cast<int>(Tracked().size()); }

 private:
  friend class World;
  void MarkDirty();
  void Unlink();
  void AddWatchedBelow(int64_t n);
  void NoteWrite();
  void Untrack();
  // The frame loop calls these: before each fixed step, and once before drawing with the
  // fraction of a step the clock has run past the last one.
  static void BeginFixedStep();
  static void EndFixedStep();
  static void PrepareDraw(float alpha);
  // Never destroyed, so a node freed during exit can still leave it.
  static std::vector<Transform*>& Tracked();

  Object* owner;
  Transform* parent = nullptr;
  PooledVector<Transform*> children;
  Vec3 localPos;
  Quat localRot;
  Vec3 localScale{1, 1, 1};
  // Each cache below is worked out when first read after what it comes from changed: the local
  // matrix from the local placement, the world matrix from it and the parent's, the world
  // rotation and the inverse from the world matrix.
  mutable Matrix34 local;
  mutable Matrix34 world;
  mutable Quat worldRot;
  mutable Matrix34 inverseWorld;
  mutable bool localStale = true;
  mutable bool dirty = true;  // the world matrix; a dirty node's descendants are dirty too
  mutable bool rotationStale = true;
  mutable bool inverseStale = true;
  uint32_t changeCount = 1;
  uint32_t physicsWatches = 0;
  uint32_t watchedBelow = 0;  // physics watches in this subtree, its own included
  static inline uint64_t physicsChangeCount = 0;
  static inline uint64_t hierarchyChangeCount = 0;

  Vec3 drawFrom;    // world position at the start of the last step that wrote it
  Vec3 drawTo;      // and at its end (moves made between steps are not step motion)
  Vec3 drawOffset;  // this frame's shift from the simulated position to the drawn one
  uint64_t bornStep;
  int trackIndex = -1;
  bool stepWritten = false;
  bool drawSnap = false;
  static inline bool interpolation = true;
};

}  // namespace eng
