// Rides on what a stunning shot leaves in its victim: delivers the stun once, on the first frame
// (after the stun has read its owner's stun time), then goes.
#pragma once
#include "platform/core/Component.h"

namespace game {

class StunOnArrival : public eng::Component {
 protected:
  void Update() override;
};

}  // namespace game
