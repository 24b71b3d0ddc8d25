// Lets a projectile drill through walls and fighters for a set distance: slowed while inside,
// restored when it comes out, a fighter damaged once on the way through.
#pragma once
#include "platform/core/Ref.h"
#include "weapons/RayHitEffect.h"

namespace game {

class MoveTransform;
class ProjectileHit;

class RayHitDrill : public RayHitEffect {
 public:
  float metersOfDrilling = 1;
  eng::Ref<MoveTransform> move;
  eng::Ref<ProjectileHit> proj;
  bool mainDrill = false;
  int sinceDrill = 10;  // frames since the last drilling hit
  float speedModFlat = 0.5f;
  float speedMod = 0.1f;
  bool done = false;

  HasToReturn DoHitEffect(const HitInfo& hit) override;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The factor the drill slows by; never zero, so leaving the wall restores the speed exactly.
  float SlowFactor() const;
};

}  // namespace game
