// The sweep. Of the hits found, the last entry of the ray hits followed by the circle hits is
// reported: a fighter beats a wall in the same frame, and of several hits of one kind the
// farthest wins.
#include "weapons/RayCastTrail.h"

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"
#include "weapons/ProjectileHit.h"
#include "weapons/RayHit.h"

namespace game {

namespace {

// A projectile's own colliders (its collision child) are never its target.
bool IsOwn(const eng::RaycastHit2D& h, const eng::Object& self) {
  return h.transform && h.transform->IsChildOf(self.GetTransform());
}

}  // namespace

void RayCastTrail::Awake() { timeAtSpawn = static_cast<float>(eng::Time::time); }

void RayCastTrail::Start() {
  rayHit = Get<RayHit>();
  if (Get<ProjectileHit>()) size += extraSize;
  lastPos = GetTransform().Position();
}

void RayCastTrail::OnEnable() { lastPos = GetTransform().Position(); }

void RayCastTrail::Sweep() {
  const eng::Vec3 now = GetTransform().Position();
  const eng::Vec2 d = (now - lastPos).xy();
  const float length = d.Length();
  if (length > 0 && eng::Physics2D::HasCurrent()) {
    const eng::Vec2 from = lastPos.xy();
    const eng::Object& self = GetObject();
    const eng::RaycastHit2D* chosen = nullptr;
    eng::RaycastHit2D pick;
    for (const eng::RaycastHit2D& h : eng::Physics2D::RaycastAll(from, d, length, mask)) {
      if (!IsOwn(h, self)) pick = h, chosen = &pick;
    }
    if (playerMask != 0) {
      // A circle of no size is the thin ray.
      const auto hits = size > 0 ? eng::Physics2D::CircleCastAll(from, size, d, length, playerMask)
                                 : eng::Physics2D::RaycastAll(from, d, length, playerMask);
      for (const eng::RaycastHit2D& h : hits) {
        if (!IsOwn(h, self)) pick = h, chosen = &pick;
      }
    }
    if (chosen && chosen->transform) {
      if (RayHit* handler = rayHit.Get()) handler->Hit(HitInfo::GetHitInfo(*chosen), false);
    }
  }
  if (!GetObject().IsDestroyed()) lastPos = GetTransform().Position();
}

}  // namespace game
