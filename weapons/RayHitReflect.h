// Bounces a projectile off what it hits, a set number of times, changing its speed and damage
// with every bounce.
#pragma once
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "weapons/RayHitEffect.h"

namespace game {

class MoveTransform;
class ProjectileHit;

class RayHitReflect : public RayHitEffect {
 public:
  eng::Ref<MoveTransform> move;
  eng::Ref<ProjectileHit> projHit;
  int reflects = 1;
  float speedM = 1;
  float dmgM = 1;
  float timeOfBounce = -10000;
  eng::Event<const HitInfo&> reflectAction;
  float t = 0.1f;  // how far beyond the contact the projectile is put after a bounce

  HasToReturn DoHitEffect(const HitInfo& hit) override;

 protected:
  void Awake() override;
};

}  // namespace game
