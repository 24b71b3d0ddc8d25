// Dust thrown while the fighter runs fast on the ground or slides down a wall, aimed along the
// fighter's smoothed motion and faster the faster it goes.
#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace eng {
class ParticleEffect;
}

namespace game {

class BaseCharacter;

class RunSmoke : public eng::Component {
 public:
  BaseCharacter* data = nullptr;        // the fighter above this effect
  eng::ParticleEffect* part = nullptr;  // the dust effect on this object
  float c = 0;                          // since the last emission
  bool didTryToEmit = false;
  eng::Vec3 vel;  // smoothed direction of the dust

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Emit();
};

}  // namespace game
