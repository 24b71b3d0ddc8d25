// Projectile against projectile.
#include "weapons/ProjectileCollision.h"

#include "platform/core/Object.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/math/MathUtil.h"
#include "weapons/ProjectileHit.h"
#include "weapons/RayHitReflect.h"

namespace game {

namespace {

// A projectile without a reflect effect counts as not bounced.
bool BouncedLately(const RayHitReflect* r) { return r && eng::Time::time < r->timeOfBounce + 0.5; }

}  // namespace

// With scaleWithDMG, damage 55 keeps the size, 110 makes it 1.5 times as large, and health becomes
// the damage. The threshold is taken last so that it follows that new health; without the flag the
// configured health stands.
void ProjectileCollision::Start() {
  reflect = GetInParent<RayHitReflect>();
  const ProjectileHit* p = GetInParent<ProjectileHit>();
  const float dmg = p ? p->damage : 0.f;
  if (scaleWithDMG) {
    GetTransform().SetLocalScale(GetTransform().LocalScale() * ((dmg / 55 + 1) * 0.5f));
    health = dmg;
  }
  startDMG = dmg;
  deathThreshold = health * 0.1f;
}

// Runs on the struck body, with projectile being the one that flew into it. Every path answers
// HasToStop, which makes the other's DoHit return before damage, effects and End, so a projectile
// that survives the trade flies on.
ProjectileCollision::HasToStop ProjectileCollision::HitSurface(const HitInfo&, eng::Object& projectile) {
  // Projectiles flying the same way pass each other.
  const eng::Vec2 mine = GetObject().Root().GetTransform().Forward().xy();
  const eng::Vec2 theirs = projectile.GetTransform().Forward().xy();
  if (eng::Angle(mine, theirs) < 45) return HasToStop::HasToStop;
  if (BouncedLately(reflect.Get())) return HasToStop::HasToStop;
  ProjectileCollision* other = projectile.GetInChildren<ProjectileCollision>();
  if (!other) return HasToStop::HasToStop;
  other->reflect = other->GetInParent<RayHitReflect>();
  if (BouncedLately(other->reflect.Get())) return HasToStop::HasToStop;
  // Read before the other body loses anything, so both sides pay with their health from before the
  // contact. With 55 against 30, the other drops to -25 and dies, while this one keeps 25, above
  // its threshold of 5.5.
  const float h = other->health;
  if (!other->hasCollided) {
    other->health -= health;
    if (other->deathThreshold > other->health) other->Die();
  }
  if (hasCollided) return HasToStop::HasToStop;
  health -= h;
  if (deathThreshold > health) Die();
  return HasToStop::HasToStop;
}

void ProjectileCollision::TakeDamage(float dmg) {
  if (hasCollided) return;
  health -= dmg;
  if (deathThreshold > health) Die();
}

// hasCollided is set before anything else, so a nested or second call returns at once and the
// spark and the final hit happen once.
void ProjectileCollision::Die() {
  if (hasCollided) return;
  hasCollided = true;
  eng::Transform& tr = GetTransform();
  if (!sparkObject.empty() && eng::Templates::Has(sparkObject)) {
    eng::Object& spark = GetWorld().Instantiate(sparkObject, tr.Position(), tr.Rotation());
    const float s = (startDMG / 55 + 1) * 0.5f;
    spark.GetTransform().SetLocalScale({s, s, s});
  }
  // The projectile ends through its normal hit path, with a hit that carries only a point and a
  // normal facing back along the flight.
  if (ProjectileHit* p = GetInParent<ProjectileHit>()) {
    HitInfo hit;
    hit.point = tr.Position().xy();
    hit.normal = -GetObject().Root().GetTransform().Forward().xy();
    p->Hit(hit, true);
  }
}

}  // namespace game
