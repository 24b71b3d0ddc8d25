// Ground jumps, air jumps and wall jumps, with their dust; Space and J on the keyboard.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace eng {
class ParticleEffect;
}

namespace game {

class BaseCharacter;
class CharacterStatModifiers;

class PlayerJump : public eng::Component {
 public:
  // Parts of this same fighter (this object or an ancestor): they go only when this component goes.
  BaseCharacter* data = nullptr;
  float upForce = 0;
  CharacterStatModifiers* stats = nullptr;  // on this fighter, like `data`
  std::vector<eng::Ref<eng::ParticleEffect>> jumpPart;
  float sideForce = 1;
  eng::Event<> JumpAction;

  // forceJump skips the timing and jump-count checks.
  void Jump(bool forceJump, float multiplier);
  // The dust takes the skin's set-up colour.
  void SetJumpPartColor();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace game
