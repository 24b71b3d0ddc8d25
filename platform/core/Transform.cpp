// Transform hierarchy with cached world matrices.
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace eng {
namespace {
// Stores each node's placement as local values and works out world matrix, rotation and inverse
// only when read. Setters drop non-finite input, store the local value and mark the subtree dirty;
// world-space setters convert into the parent's space and go through the local ones. Nodes whose
// position is written during a fixed step join a shared list, where BeginFixedStep, EndFixedStep
// and PrepareDraw, in that order, turn the step's motion into a shift that only drawing reads.
// Physics watches are counted up the parent chain, so changes still reach watched nodes below a
// dirty one.
bool FiniteVec(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool FiniteQuat(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }
}  // namespace

// A node made during a step has no earlier place to be drawn from.
Transform::Transform(Object& owner) : owner(&owner), bornStep(Time::inFixedStep ? Time::fixedStepCount : 0) {}

Transform::~Transform() { Untrack(); }

std::vector<Transform*>& Transform::Tracked() {
  static auto* list = new std::vector<Transform*>();
  return *list;
}

// Removes in constant time by moving the last entry into the gap: taking A out of [A, B, C] leaves
// [C, B] with C's index now 0. When this node is itself the last entry the moves change nothing,
// which is why its own index is set to -1 only at the end.
void Transform::Untrack() {
  if (trackIndex < 0) return;
  std::vector<Transform*>& interpolated = Tracked();
  Transform* last = interpolated.back();
  interpolated[trackIndex] = last;
  last->trackIndex = trackIndex;
  interpolated.pop_back();
  trackIndex = -1;
  drawOffset = {};
}

// Must run before the new position is stored, because a node joining the list takes its old world
// position as the start of the motion.
void Transform::NoteWrite() {
  if (Time::inFixedStep) {
    if (trackIndex < 0) {
      std::vector<Transform*>& interpolated = Tracked();
      if (interpolated.capacity() == 0) interpolated.reserve(1024);
      trackIndex = static_cast<int>(interpolated.size());
      interpolated.push_back(this);
      drawFrom = Position();
      drawSnap = bornStep == Time::fixedStepCount;
      drawOffset = {};
    }
    stepWritten = true;
  } else if (!parent && trackIndex >= 0) {
    // Game code placing a root between steps is a jump, not motion.
    Teleported();
  }
}

void Transform::Teleported() {
  if (trackIndex >= 0) {
    drawSnap = true;
    drawOffset = {};
  }
  for (Transform* c : children) c->Teleported();
}

void Transform::BeginFixedStep() {
  std::vector<Transform*>& interpolated = Tracked();
  // Goes backwards because Untrack fills the gap with the last entry, which this order has already
  // visited; a forward walk would skip it.
  for (size_t i = interpolated.size(); i-- > 0;) {
    Transform* t = interpolated[i];
    if (!t->stepWritten) {
      t->Untrack();  // the steps have stopped moving it
      continue;
    }
    t->drawFrom = t->Position();
    t->stepWritten = false;
    t->drawSnap = false;
  }
}

void Transform::EndFixedStep() {
  for (Transform* t : Tracked()) t->drawTo = t->Position();
}

// The shift pulls a node back by the part of the step not yet run. For a step from x = 0 to x = 1
// with alpha 0.25, `behind` is 0.75, the shift is -0.75 and the node is drawn at 0.25.
void Transform::PrepareDraw(float alpha) {
  const float behind = 1 - std::clamp(alpha, 0.f, 1.f);
  for (Transform* t : Tracked()) {
    t->drawOffset = interpolation && !t->drawSnap ? (t->drawFrom - t->drawTo) * behind : Vec3{};
  }
}

// The nearest tracked node's shift is used alone, not summed up the chain: it comes from world
// positions, so it already contains the motion of the parents.
Vec3 Transform::DrawOffset() const {
  for (const Transform* t = this; t; t = t->parent) {
    if (t->trackIndex >= 0) return t->drawOffset;
  }
  return {};
}

Matrix34 Transform::DrawWorld() const {
  Matrix34 m = World();
  Vec3 o = DrawOffset();
  m.m[0][3] += o.x;
  m.m[1][3] += o.y;
  m.m[2][3] += o.z;
  return m;
}

void Transform::MarkDirty() {
  ++changeCount;
  if (physicsWatches > 0) ++physicsChangeCount;
  if (dirty) {
    // Descendants of a dirty node are dirty already; only the change counters physics reads
    // have to move.
    if (watchedBelow > physicsWatches) {
      for (Transform* c : children) {
        if (c->watchedBelow > 0) c->MarkDirty();
      }
    }
    return;
  }
  dirty = true;
  for (Transform* c : children) c->MarkDirty();
}

void Transform::AddPhysicsWatch() {
  ++physicsWatches;
  AddWatchedBelow(1);
}

void Transform::RemovePhysicsWatch() {
  if (physicsWatches == 0) return;
  --physicsWatches;
  AddWatchedBelow(-1);
}

void Transform::AddWatchedBelow(int64_t n) {
  // A negative n wraps correctly through the cast, as each ancestor's count includes what is being
  // taken away.
  for (Transform* t = this; t; t = t->parent) t->watchedBelow = static_cast<uint32_t>(t->watchedBelow + n);
}

const Matrix34& Transform::World() const {
  if (dirty) {
    if (localStale) {
      local = Matrix34::TRS(localPos, localRot, localScale);
      localStale = false;
    }
    // The parent's World() cleans the parent first, so a clean node never sits under a dirty one.
    // MarkDirty relies on this when it stops at a node that is already dirty.
    world = parent ? parent->World() * local : local;
    dirty = false;
    rotationStale = true;
    inverseStale = true;
  }
  return world;
}

const Matrix34& Transform::InverseWorld() const {
  // Called for its side effect: it refreshes the world matrix and raises inverseStale if anything
  // changed, so the flag means nothing before this call.
  World();
  if (inverseStale) {
    inverseWorld = world.Inverse();
    inverseStale = false;
  }
  return inverseWorld;
}

void Transform::SetLocalPosition(Vec3 p) {
  if (!FiniteVec(p)) return;  // a NaN must never reach a placement
  NoteWrite();
  localPos = p;
  localStale = true;
  MarkDirty();
}

void Transform::SetLocalRotation(Quat q) {
  if (!FiniteQuat(q)) return;
  localRot = q.Normalized();
  localStale = true;
  MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
  if (!FiniteVec(s)) return;
  localScale = s;
  localStale = true;
  MarkDirty();
}

Vec3 Transform::Position() const { return World().Translation(); }

void Transform::SetPosition(Vec3 p) { SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p); }

Quat Transform::Rotation() const {
  // As in InverseWorld, the flag is only current after this. The rotation is then composed from
  // the quaternions up the chain, so scale in the matrix cannot distort it.
  World();
  if (rotationStale) {
    worldRot = parent ? (parent->Rotation() * localRot).Normalized() : localRot;
    rotationStale = false;
  }
  return worldRot;
}

void Transform::SetRotation(Quat q) { SetLocalRotation(parent ? parent->Rotation().Inverse() * q : q); }

Vec3 Transform::LossyScale() const {
  Vec3 s = localScale;
  for (Transform* p = parent; p; p = p->parent) s = Vec3::Scale(s, p->localScale);
  return s;
}

void Transform::LookAlong(Vec3 forward, Vec3 up) {
  // Below a length of about 1e-6 the direction is treated as zero.
  if (!FiniteVec(forward) || forward.SqrLength() < 1e-12f) return;
  SetRotation(Quat::LookRotation(forward, up));
}

void Transform::PointUpAlong(Vec3 up) {
  if (!FiniteVec(up) || up.SqrLength() < 1e-12f) return;
  SetRotation(Quat::LookRotation(Vec3::Forward(), up));
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent) {
    if (t == &other) return true;
  }
  return false;
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent) t = t->parent;
  return *t;
}

int Transform::SiblingIndex() const {
  if (parent) {
    auto it = std::find(parent->children.begin(), parent->children.end(), this);
    return it == parent->children.end() ? -1 : static_cast<int>(it - parent->children.begin());
  }
  const auto& roots = owner->GetWorld().Roots();
  auto it = std::find(roots.begin(), roots.end(), owner);
  return it == roots.end() ? -1 : static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent) return;
  auto& v = parent->children;
  auto it = std::find(v.begin(), v.end(), this);
  if (it == v.end()) return;
  v.erase(it);
  // Clamped after the erase, so the size no longer counts this node: among three siblings, index 5
  // becomes 2, the last place.
  index = std::clamp(index, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + index, this);
}

// Each path part takes the first direct child of that name, without going back to try a later
// namesake if the rest of the path fails. An empty path returns this node, and a missing part
// returns null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children) {
      if (c->owner->name == part) {
        next = c;
        break;
      }
    }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

void Transform::Unlink() {
  if (!parent) return;
  ++hierarchyChangeCount;
  // The old ancestors give up this subtree's watches while `parent` still leads to them; SetParent
  // adds the same number to the new chain.
  if (watchedBelow > 0) parent->AddWatchedBelow(-static_cast<int64_t>(watchedBelow));
  auto& v = parent->children;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  parent = nullptr;
}

bool Transform::SetParent(Transform* newParent, bool keepWorld) {
  if (newParent == parent) return true;
  // Refusing a descendant keeps the tree free of cycles, on which every walk up the parents would
  // loop forever.
  if (newParent && newParent->IsChildOf(*this)) return false;
  // A destroyed node is freed at the end of the frame; a child hung under it then would point
  // into freed memory.
  if (owner->IsDestroyed() || (newParent && newParent->owner->IsDestroyed())) return false;
  // The world placement has to be read before Unlink, while the old parent still defines it.
  Vec3 pos = Position();
  Quat rot = Rotation();
  Vec3 scale = LossyScale();
  Unlink();
  ++hierarchyChangeCount;
  parent = newParent;
  if (parent) {
    parent->children.push_back(this);
    if (watchedBelow > 0) parent->AddWatchedBelow(watchedBelow);
  }
  if (keepWorld) {
    localPos = parent ? parent->InverseTransformPoint(pos) : pos;
    localRot = parent ? (parent->Rotation().Inverse() * rot).Normalized() : rot;
    Vec3 ps = parent ? parent->LossyScale() : Vec3::One();
    // A world scale of 2 under a parent scale of 4 gives a local scale of 0.5. On an axis where
    // the parent's scale is nearly zero no local value could restore the world scale, so it is
    // kept undivided to avoid infinities.
    auto div = [](float a, float b) { return std::fabs(b) > 1e-6f ? a / b : a; };
    localScale = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
  } else {
    Teleported();
  }
  localStale = true;
  dirty = false;  // force MarkDirty to walk the whole subtree
  MarkDirty();
  owner->GetWorld().RelinkRoot(*owner, parent == nullptr);
  owner->GetWorld().OnActivationChanged(*owner, !parent || parent->owner->ActiveInHierarchy());
  return true;
}

}  // namespace eng
