// The hittable body of a projectile: two projectiles meeting head-on trade their damage as
// health, and one left below a tenth of its start dies.
#pragma once
#include <string>

#include "platform/core/Ref.h"
#include "weapons/ProjectileHitSurface.h"

namespace game {

class RayHitReflect;

class ProjectileCollision : public ProjectileHitSurface {
 public:
  bool scaleWithDMG = false;
  float health = 0;
  float deathThreshold = 0;
  eng::Ref<RayHitReflect> reflect;
  float startDMG = 0;
  bool hasCollided = false;
  std::string sparkObject;  // template

  HasToStop HitSurface(const HitInfo& hit, eng::Object& projectile) override;
  void TakeDamage(float dmg);
  void Die();

 protected:
  void Start() override;
};

}  // namespace game
