// A turret: fires its gun in a full ring, a few rounds 0.1 s apart (more rounds for a faster
// gun), then removes itself unless told to stay.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class Gun;

class RotatingShooter : public eng::Component {
 public:
  eng::Ref<Gun> gun;
  int bulletsToFire = 10;
  int currentBulletsToFire = 10;
  float degreesPerBullet = 0;
  bool destroyAfterAttack = true;
  bool disableTrailRenderer = true;

  // Rounds of one attack for a gun of this attack speed: about half a second of its fire, 1 to 5.
  static int Rounds(float attackSpeed);
  void Attack();

 protected:
  void Start() override;

 private:
  eng::Task AttackSequence();
};

}  // namespace game
