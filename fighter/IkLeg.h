// One procedural leg's stepping state. The leg spring reads how far each lifted foot is
// through its step; the stepping itself arrives with the procedural legs.
#pragma once
#include "platform/core/Component.h"

namespace game {

class IkLeg : public eng::Component {
 public:
  float stepTime = 0;  // progress of the current step, 0..1
  float footDownTime = 0;
  bool footDown = true;  // the foot is planted
};

}  // namespace game
