/*
 * Start stores the authored width and time, and Rescale multiplies those stored values, not the
 * current ones, so repeated calls do not compound.
 */
#include "weapons/ScaleTrailFromDamage.h"

#include "fighter/FighterTuning.h"
#include "platform/core/Object.h"
#include "platform/render/TrailRenderer.h"
#include "weapons/ProjectileHit.h"

namespace game {

float ScaleTrailFromDamage::Damage() const {
  const ProjectileHit* hit = GetInParent<ProjectileHit>();
  // Without a projectile above, 55 makes the factor exactly 1.
  return hit ? FighterTuning::Shared().SizingDamage(hit->damage) : 55.f;
}

void ScaleTrailFromDamage::Start() {
  trail = GetInChildren<eng::TrailRenderer>(true);
  eng::TrailRenderer* t = trail.Get();
  if (!t) return;
  startWidth = t->widthMultiplier;
  startTime = t->time;
  Rescale();
}

void ScaleTrailFromDamage::Rescale() {
  eng::TrailRenderer* t = trail.Get();
  if (!t) return;
  const float d = Damage();
  // A sizing damage of 110 gives 1.5.
  const float a = Factor(d);
  t->widthMultiplier = a * startWidth;
  t->time = a * startTime;
  capVertices = d > 500 ? 10 : d > 100 ? 5 : 0;
}

}  // namespace game
