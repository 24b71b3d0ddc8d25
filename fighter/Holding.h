// Holds the fighter's main-hand weapon: makes it from its template and pulls its body toward
// the hand with a spring and a damper, turned along the hand's aim.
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
  float force = 0;               // spring toward the hand
  float drag = 0;                // damper
  eng::Ref<Holdable> holdable;   // the weapon held now
  std::string holdableTemplate;  // the weapon template to make
  eng::Transform* handPos = nullptr;
  PlayerVelocity* rig = nullptr;
  BaseCharacter* data = nullptr;
  bool hasSpawnedGun = false;
  int t = 0;  // weapon index chosen by the test key

  // Replaces the held weapon with a new one made from holdableTemplate.
  void SpawnGun();
  // A random weapon for a computer fighter, among those the round level allows.
  void ChangeGun();
  // Shows or hides the held weapon (death and revive).
  void SetActive(bool active);

 protected:
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
};

}  // namespace game
