// Entering, drilling, leaving; and the single main drill among several on one projectile.
#include "weapons/RayHitDrill.h"

#include <algorithm>

#include "common/TimeHandler.h"
#include "fighter/Player.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TrailRenderer.h"
#include "weapons/MoveTransform.h"
#include "weapons/ProjectileHit.h"

namespace game {

void RayHitDrill::Start() {
  move = GetInParent<MoveTransform>();
  proj = GetInParent<ProjectileHit>();
  if (ProjectileHit* p = proj.Get()) p->canPushBox = false;
  // The search starts at the projectile's root, so drills sitting on different children find one
  // another.
  std::vector<RayHitDrill*> drills = GetObject().Root().GetAllInChildren<RayHitDrill>(true);
  if (drills.size() <= 1) {
    mainDrill = true;
    return;
  }
  RayHitDrill* main = nullptr;
  for (RayHitDrill* d : drills)
    if (d != this && d->mainDrill) main = d;
  if (main) {
    // The drill already in charge takes over this one's metres: drills of 1 and 3 metres act as
    // one of 4, and this one stays passive.
    main->metersOfDrilling += metersOfDrilling;
  } else {
    mainDrill = true;
  }
}

float RayHitDrill::SlowFactor() const {
  const MoveTransform* m = move.Get();
  const float force = m ? m->localForce.Length() : 0.f;
  // With the default modifiers and a force of 50 this is 0.5 / (50 * 0.1) = 0.1, a tenth of the
  // speed.
  return std::max(speedModFlat / std::max(force * speedMod, 1e-3f), 1e-3f);
}

HasToReturn RayHitDrill::DoHitEffect(const HitInfo& hit) {
  if (!mainDrill) return HasToReturn::canContinue;
  MoveTransform* m = move.Get();
  ProjectileHit* p = proj.Get();
  if (!m || !p) return HasToReturn::hasToReturn;
  // The flag doubles as the outside state: true here means the shot is just entering, so the snap
  // to the contact and the slowdown run once per entry.
  if (p->isAllowedToSpawnObjects) {
    GetObject().Root().GetTransform().SetPosition(eng::Vec3{hit.point, 0});
    m->simulationSpeed *= SlowFactor();
    if (eng::Transform* first = GetTransform().Child(0)) first->GetObject().SetActive(true);
    for (eng::TrailRenderer* trail : GetObject().Root().GetAllInChildren<eng::TrailRenderer>(true)) trail->Clear();
  }
  sinceDrill = 0;
  p->isAllowedToSpawnObjects = false;
  p->sendCollisions = false;
  // Charged after the slowdown: speed 50, a frame of 0.02 s and a simulation speed of 0.1 use up
  // 0.1 metres.
  metersOfDrilling -= m->velocity.Length() * TimeHandler::DeltaTime() * m->simulationSpeed;
  if (metersOfDrilling <= 0) {
    done = true;
    return HasToReturn::canContinue;
  }
  if (hit.transform) {
    // Fighters are passed through and damaged; walls are drilled without further processing.
    return hit.transform->Root().GetObject().Get<Player>() ? HasToReturn::canContinue : HasToReturn::hasToReturnNow;
  }
  return HasToReturn::canContinue;
}

void RayHitDrill::Update() {
  if (!mainDrill) return;
  ProjectileHit* p = proj.Get();
  MoveTransform* m = move.Get();
  // A drilling hit resets the count to 0, so three updates must pass without another before the
  // next one treats the shot as outside.
  if (p && m && sinceDrill > 2 && !p->isAllowedToSpawnObjects) {
    p->isAllowedToSpawnObjects = true;
    m->simulationSpeed /= SlowFactor();
    p->sendCollisions = true;
    if (eng::Transform* first = GetTransform().Child(0)) first->GetObject().SetActive(false);
    // A remainder under 2 metres is dropped, so the next drilling hit finds the allowance spent.
    if (metersOfDrilling < 2) metersOfDrilling = -1;
  }
  sinceDrill += 1;
}

void RayHitDrill::OnDestroy() {
  const ProjectileHit* p = proj.Get();
  if (!mainDrill || !p || p->isAllowedToSpawnObjects) return;
  // The chips of a shot that ends inside a wall.
  if (auto* fx = GetObject().GetInChildren<eng::ParticleEffect>(true)) {
    // Detached first, because a child would be destroyed along with the projectile before its
    // particles were seen.
    fx->GetTransform().SetParent(nullptr, true);
    fx->GetObject().SetActive(true);
    fx->Play();
    GetWorld().Destroy(fx->GetObject(), 1);
  }
}

}  // namespace game
