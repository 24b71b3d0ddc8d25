/*
 * Passes an attack's owner and level on to another object, and tints what is drawn under its own.
 */
#include "weapons/SpawnedAttack.h"

#include "platform/core/Object.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "weapons/ProjectileHit.h"

namespace game {

void SpawnedAttack::CopySpawnedAttackTo(eng::Object& to) const {
  SpawnedAttack* stamp = to.GetOrAdd<SpawnedAttack>();
  stamp->spawner = spawner;
  stamp->attackLevel = attackLevel;
}

void SpawnedAttack::SetColor(eng::Color color) {
  // The trail keeps its fade; the picture takes the colour, its dark outline stays.
  for (eng::TrailRenderer* t : GetObject().GetAllInChildren<eng::TrailRenderer>(true)) {
    // Keeping each end's own alpha means a trail built to fade from 0.8 to 0 still does.
    t->startColor = color.WithAlpha(t->startColor.a);
    t->endColor = color.WithAlpha(t->endColor.a);
  }
  for (eng::SpriteRenderer* sr : GetObject().GetAllInChildren<eng::SpriteRenderer>(true)) {
    // Matched by name, so the outline child built for a projectile must stay called "Outline".
    if (sr->GetObject().name != "Outline") sr->color = color.WithAlpha(sr->color.a);
  }
  if (ProjectileHit* hit = Get<ProjectileHit>()) hit->projectileColor = color;
}

}  // namespace game
