/*
 * Passes ownership from one attack object to the next, adding a stamp where there is none and
 * overwriting one that exists, and colours a shot together with its trails.
 */
#include "weapons/SpawnedAttack.h"

#include "platform/core/Object.h"
#include "platform/render/TrailRenderer.h"
#include "weapons/ProjectileHit.h"

namespace game {

void SpawnedAttack::CopySpawnedAttackTo(eng::Object& to) const {
  SpawnedAttack* stamp = to.GetOrAdd<SpawnedAttack>();
  stamp->spawner = spawner;
  stamp->attackLevel = attackLevel;
}

void SpawnedAttack::SetColor(eng::Color color) {
  for (eng::TrailRenderer* t : GetObject().GetAllInChildren<eng::TrailRenderer>(true)) {
    t->startColor = color;
    t->endColor = color;
  }
  if (ProjectileHit* hit = Get<ProjectileHit>()) hit->projectileColor = color;
}

}  // namespace game
