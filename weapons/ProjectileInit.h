// On every projectile template: the firing pipeline hands each new projectile to the gun that
// fired it through one of these, by the shooter's roster index.
#pragma once
#include "platform/core/Component.h"

namespace game {

class Gun;

class ProjectileInit : public eng::Component {
 public:
  // The gun held by roster fighter senderID initialises the projectile with ammunition; a human
  // shot counts toward the daily shooting mission. `fallback` fires when the roster has no such
  // fighter (a gun outside a match).
  void OFFLINE_Init(int senderID, int nrOfProj, float dmgM, float randomSeed, bool AI, Gun* fallback = nullptr);
  void OFFLINE_Init_noAmmoUse(int senderID, int nrOfProj, float dmgM, float randomSeed, bool AI,
                              Gun* fallback = nullptr);
  // The gun gunID among all guns under the fighter's object.
  void OFFLINE_Init_SeparateGun(int senderID, int gunID, int nrOfProj, float dmgM, float randomSeed,
                                Gun* fallback = nullptr);

  static Gun* HeldGun(int senderID);
  static Gun* GetChildGunWithID(int gunID, eng::Object& fighter);
};

}  // namespace game
