/*
 * Start subscribes to the hit action of the shot above it. The done flag lets only the first hit
 * detach, schedule the removal and fire the event.
 */
#include "weapons/UnparentOnHit.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "weapons/ProjectileHit.h"

namespace game {

void UnparentOnHit::Start() {
  if (ProjectileHit* hit = GetInParent<ProjectileHit>()) hit->hitAction.Add([this] { Unparent(); }, this);
}

void UnparentOnHit::Unparent() {
  if (done) return;
  done = true;
  GetTransform().SetParent(nullptr, true);
  GetWorld().Destroy(GetObject(), destroyAfterSeconds);
  unparentEvent.Invoke();
}

}  // namespace game
