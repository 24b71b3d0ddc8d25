// A short loss of control: while stunned the fighter gets no run force, ignores its buttons
// and does not gather air time.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class ParticleEffect;
}

namespace game {

class BaseCharacter;

class StunHandler : public eng::Component {
 public:
  // Parts of this same fighter (this object or an ancestor): they go only when this component goes.
  BaseCharacter* data = nullptr;
  eng::Ref<eng::ParticleEffect> stunFx;

  // Ignored while the fighter is blocking; a shorter stun never cuts a longer one short.
  void AddStun(float f);
  void StopStun();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void StartStun();
};

}  // namespace game
