// What the shown off-hand object does when the off-hand is used: the block's protection, the
// bombard's lobbed shells, the ice storm, the ring's burst all round, or the medic's heal.
// Hung on its BlockTrigger's main reaction; a hidden off-hand object does nothing.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class BaseCharacter;
class Gun;

class OffHandAbility : public eng::Component {
 public:
  enum class Kind { Block = 0, Bombard = 1, IceStorm = 2, Ring = 3, Medic = 4 };

  Kind kind = Kind::Block;
  // The fighter this object belongs to (an ancestor): it goes only when this component goes.
  BaseCharacter* data = nullptr;
  float lobUp = 0.6f;  // how much the bombard raises its shells above the aim

  void Use();

 protected:
  void Awake() override;
};

}  // namespace game
