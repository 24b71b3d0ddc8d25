// Turns the leg set to face the way the fighter runs: a half turn about the vertical axis
// mirrors the feet's offsets and the knees' bend. Slow runs turn it slowly, a stop not at all.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

namespace eng {
class LimbIK;
}

namespace game {

class PlayerVelocity;

class LegRotator : public eng::Component {
 public:
  PlayerVelocity* rig = nullptr;  // of this same fighter, found among the ancestors
  // The turn as last set, kept here: read back from the rotation, a half turn about y comes
  // out as other angles and the blend would swing the legs through the wrong axis.
  eng::Vec3 angles{0, 180, 0};
  // The knee solvers of the legs turned here: their bend follows the turn, x along the running
  // direction, so the knees point the way the fighter runs.
  std::vector<eng::Ref<eng::LimbIK>> knees;
  eng::Vec2 kneePole{1, -0.3f};

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Turn();
};

}  // namespace game
