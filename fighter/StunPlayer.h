// Stuns the fighter an attack object is stuck to (or is told to hit) for the stun time of
// the fighter that spawned the attack.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class Player;
class SpawnedAttack;

class StunPlayer : public eng::Component {
 public:
  float time = 0.5f;
  eng::Ref<Player> target;
  SpawnedAttack* spawnedAttack = nullptr;  // on this attack's own object

  // Called from the attack object's authored events.
  void Go();

 protected:
  void Start() override;
};

}  // namespace game
