// Keeps a particle effect in step with the game clock, so sparks slow down in slow motion.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace eng {
class ParticleEffect;
}

namespace game {

class ParticleTime : public eng::Component {
 public:
  float startTime = 1;
  eng::Ref<eng::ParticleEffect> main;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
