// One bounce: mirror the velocity about the surface normal, scale speed and damage, step clear.
#include "weapons/RayHitReflect.h"

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "weapons/MoveTransform.h"
#include "weapons/ProjectileHit.h"
#include "weapons/ScaleTrailFromDamage.h"

namespace game {

void RayHitReflect::Awake() {
  move = GetInParent<MoveTransform>();
  projHit = GetInParent<ProjectileHit>();
}

HasToReturn RayHitReflect::DoHitEffect(const HitInfo& hit) {
  // With no bounces left, the effect does not ask for the projectile to keep flying.
  if (reflects <= 0) return HasToReturn::hasToReturn;
  reflectAction.Invoke(hit);
  MoveTransform* m = move.Get();
  ProjectileHit* ph = projHit.Get();
  if (!m || !ph) return HasToReturn::hasToReturn;
  const eng::Vec2 v = m->velocity.xy();
  const eng::Vec2 n = hit.normal;
  // Needs a normal of length 1. Velocity (3, -4) on a floor with normal (0, 1) has dot -4 and
  // becomes (3, 4).
  const eng::Vec2 mirrored = v - n * (2 * eng::Vec2::Dot(v, n));
  m->velocity = eng::Vec3{mirrored, 0} * speedM;
  ph->damage *= dmgM;
  ph->shake *= dmgM;
  // Each later bounce gains less.
  if (dmgM > 1) {
    // Applied after the damage was scaled: a factor of 2 doubles this bounce, then falls to 1.6
    // and 1.36.
    dmgM = (dmgM - 1) * 0.6f + 1;
    if (auto* trail = GetObject().Root().GetInChildren<ScaleTrailFromDamage>(true)) trail->Rescale();
  }
  // ProjectileCollision ignores contacts for half a second after this time.
  timeOfBounce = static_cast<float>(eng::Time::time);
  // Uses the mirrored velocity, so the step leads away from the surface.
  GetObject().Root().GetTransform().SetPosition(eng::Vec3{hit.point, 0} + m->velocity.Normalized() * t);
  reflects -= 1;
  return HasToReturn::canContinue;
}

}  // namespace game
