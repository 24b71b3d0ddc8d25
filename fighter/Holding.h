// Holds the fighter's main-hand weapon: makes it from its template and pulls its body toward
// the hand with a spring and a damper, turned along the hand's aim. The weapon ends with the
// fighter.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class Transform;
}

namespace game {

class BaseCharacter;
class Holdable;
class PlayerVelocity;

class Holding : public eng::Component {
 public:
  float force = 0;                    // spring toward the hand
  float drag = 0;                     // damper
  eng::Ref<Holdable> holdable;        // the weapon held now
  std::string holdableTemplate;       // the weapon template to make
  eng::Transform* handPos = nullptr;  // a node of this fighter's own tree
  eng::Ref<PlayerVelocity> rig;
  eng::Ref<BaseCharacter> data;
  bool hasSpawnedGun = false;
  int t = 0;  // weapon index chosen by the test key

  // Replaces the held weapon with a new one made from holdableTemplate.
  void SpawnGun();
  // A random weapon for a computer fighter, among those the round level allows; never the last
  // (strongest) one of the list.
  void ChangeGun();
  // The index ChangeGun draws below (exclusive) for a list of `count` weapons at `roundLevel`.
  static int ChangeGunLimit(int roundLevel, int count);
  // Shows or hides the held weapon (death and revive).
  void SetActive(bool active);
  // The test key's next weapon: cycles over the whole list.
  void CycleWeapon();

 protected:
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;
};

}  // namespace game
